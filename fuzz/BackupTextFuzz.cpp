// The cloud backup reader: any text is either refused whole, leaving the
// store exactly as it was, or restored; a restored store's own text is
// accepted again and restores to the same text.
//
// Input: the backup text. Whether the store already holds a rank and gallery
// states, and whether its save fails, come from a hash of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "common/SaveDataKey.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudBackupText.h"
#include "home/CloudDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/IllustrationSaveData.h"

namespace {

using zanbel::CloudBackupText;
using zanbel::CloudDataManager;
using zanbel::SaveDataKey;

void Prepare(engine::MemoryStore& store, std::uint64_t h) {
    store.SetString(SaveDataKey::Version, "1.0.0");
    // A counter a backup may carry: what the text leaves out stays and is written again.
    store.SetInt(SaveDataKey::TotalScore, static_cast<std::int32_t>(h >> 33));
    if (h & 1) store.SetInt(zanbel::AchievementSaveDataKey::AchievementMaxNumber, static_cast<std::int32_t>(h >> 8) % 8);
    if (h & 2)
        for (std::string_view key : zanbel::IllustrationSaveData::All) store.SetString(key, "true");
    store.Save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::uint64_t h = zanbel::fuzz::HashOf(text);

    engine::MemoryStore store;
    Prepare(store, h);
    const std::string before = engine::DumpStore(store);
    const bool failSave = (h & 12) == 12;
    store.failCommits = failSave;

    std::string why;
    const bool parsed = CloudBackupText::Parse(text, &why).has_value();
    const bool restored = CloudDataManager::Restore(store, text, std::nullopt, &why);
    FUZZ_CHECK(restored == (parsed && !failSave));
    if (!restored) {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(engine::DumpStore(store) == before);
        return 0;
    }
    FUZZ_CHECK(store.GetString(SaveDataKey::Version) == "1.0.0");
    FUZZ_CHECK(store.PendingChanges() == 0);

    // The restored store's text is accepted and is a fixed point.
    const std::string again = CloudBackupText::Build(store);
    FUZZ_CHECK(CloudBackupText::Parse(again).has_value());
    engine::MemoryStore second;
    second.SetString(SaveDataKey::Version, "1.0.0");
    FUZZ_CHECK(CloudDataManager::Restore(second, again, std::nullopt, nullptr));
    FUZZ_CHECK(CloudBackupText::Build(second) == again);
    return 0;
}
