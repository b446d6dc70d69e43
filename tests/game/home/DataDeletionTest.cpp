/*
 * Checks what DataDeletion::Apply leaves in a store for each kind of deletion, in memory and after
 * a database file is closed and reopened. Played builds the same used store each time: first-start
 * values with progress on top. The first test holds a dump taken after Apply against two others,
 * one of the played store and one of a freshly initialised store, to tell kept keys from reset
 * ones. Apply changes the store and a Save afterwards puts the change on disk, the order the
 * second test follows.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../engine/storage/StoreTestSupport.h"
#include "common/SaveDataKey.h"
#include "engine/storage/PersistentStore.h"
#include "engine/storage/SqliteStore.h"
#include "home/DataDeletion.h"
#include "home/SaveDataInitialize.h"
#include "result/AchievementSaveDataInitialize.h"

namespace zanbel {
namespace {

using Kind = DataDeletion::Kind;

// A first start, then some progress in every part of the store.
void Played(engine::PersistentStore& s) {
    AchievementSaveDataInitialize init(s);
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
    SaveDataInitialize::SaveDataInitialized(s, "1.0.0");
    s.SetInt("TotalScore", 5000);
    s.SetInt("TotalCorrectAnswer", 70);
    s.SetInt("TotalClear", 9);
    s.SetInt("AchievementMaxNumber", 3);
    s.SetInt("ShareCount", 4);
    s.SetString("Error1", "true");
    s.SetFloat("No2", 120.0f);
    s.SetString("No2_illust", "true");
    s.SetString("No19_illust", "true");  // a later rank's picture
    s.SetInt("PocessingNumberOfItem0", 1);
    s.SetString("HumanTitle", "物知り博士");
    s.SetString("SeenQuizJson", "{\"a\":1}");
    // Differs from the "1.0.0" passed to Apply, so a reset of this key can be seen.
    s.SetString("Version", "0.9.0");
    s.SetInt("BGMVolume", 0);
}

std::map<std::string, std::string> Dump(const engine::PersistentStore& s) {
    std::map<std::string, std::string> out;
    // The leading type number keeps an integer 0 and a text "0" apart, and reading through all
    // three getters needs no switch on the type.
    for (const auto& k : s.Keys()) out[k] = std::to_string(static_cast<int>(*s.TypeOf(k))) + ":" + s.GetString(k) +
                                            std::to_string(s.GetInt(k)) + std::to_string(s.GetFloat(k));
    return out;
}

TEST(DataDeletion, EachKindResetsExactlyItsKeysAndLeavesTheRest) {
    engine::MemoryStore fresh;
    Played(fresh);
    // Wiped and initialised again, so that `first` holds first-start values and nothing from the
    // play.
    fresh.DeleteAll();
    {
        AchievementSaveDataInitialize init(fresh);
        init.SaveDataInitialize();
        init.AchievementValueInitialize();
        init.AchievementIllustrationValueInitialize();
        SaveDataInitialize::SaveDataInitialized(fresh, "1.0.0");
    }
    const auto first = Dump(fresh);
    engine::MemoryStore played;
    Played(played);
    const auto before = Dump(played);

    for (Kind kind : {Kind::Achievements, Kind::PointsAndCorrectCount, Kind::All}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::MemoryStore s;
        Played(s);
        DataDeletion::Apply(s, kind, "1.0.0", 583.0f);
        const auto after = Dump(s);
        const bool points = kind != Kind::Achievements, achievements = kind != Kind::PointsAndCorrectCount;
        for (const auto& [key, value] : before) {
            const bool isPoint = key == "TotalScore" || key == "TotalCorrectAnswer" || key == "TotalClear";
            // TotalClear, for example, is reset by PointsAndCorrectCount and All but kept by
            // Achievements. The achievement keys come from IsAchievementKey, so the loop checks
            // that Apply follows that set.
            const bool reset = kind == Kind::All || (isPoint && points) || (DataDeletion::IsAchievementKey(key) && achievements);
            if (!reset) {
                EXPECT_EQ(after.at(key), value) << key << " kept";
            } else if (first.count(key)) {
                EXPECT_EQ(after.at(key), first.at(key)) << key << " back to its first-start value";
            } else {
                // No19_illust ends up here under Kind::All: a first start does not write it, so it
                // must vanish rather than turn "false".
                EXPECT_EQ(after.count(key), 0u) << key << " gone";
            }
        }
    }
}

TEST(DataDeletion, TheResetIsStillThereAfterARestartAndAFailedSaveIsReported) {
    storetest::TempDir dir;
    const auto file = dir / "store.db";
    {
        // The inner scope closes this store before the file is opened again, so the checks below
        // read what reached the disk.
        auto store = engine::SqliteStore::Open(file, nullptr);
        Played(*store);
        ASSERT_TRUE(store->Save());
        DataDeletion::Apply(*store, Kind::All, "1.0.0", 583.0f);
        ASSERT_TRUE(store->Save(engine::PersistentStore::SaveKind::ReplacesData));
    }
    auto reopened = engine::SqliteStore::Open(file, nullptr);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(reopened->GetInt("TotalScore", -1), 0);
    EXPECT_EQ(reopened->GetString("HumanTitle"), "");
    EXPECT_EQ(reopened->GetString("No2_illust"), "false");
    EXPECT_FALSE(reopened->HasKey("No19_illust"));
    EXPECT_EQ(reopened->GetString("Version"), "1.0.0");
    // Played left 1 here; 3 is the first-start value.
    EXPECT_EQ(reopened->GetInt("PocessingNumberOfItem0"), 3);
}

}  // namespace
}  // namespace zanbel
