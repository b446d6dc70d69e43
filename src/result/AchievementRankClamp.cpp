/*
 * Pulls a stored highest rank that lies beyond the available ranks back to the last one. The
 * caller gets the limits from Of or Default and passes them to Clamp, which rewrites the rank
 * keys, the picture states and the progress values. Saving the store is left to the caller.
 */
#include "result/AchievementRankClamp.h"

#include "engine/storage/PersistentStore.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/IllustrationSaveData.h"

namespace zanbel::AchievementRankClamp {

ShippedRanks ShippedRanks::Default() {
    // The manager's own defaults: its rank files and maxGaugeValue.
    return {static_cast<std::int32_t>(AchievementDataManager::DefaultRankFiles("Data").size()), 583.0f};
}

ShippedRanks ShippedRanks::Of(const AchievementDataManager* manager) {
    // A manager without rank files would give a count of 0 and clamp ranks to 0, so the defaults
    // apply.
    if (!manager || manager->RankCount() < 1) return Default();
    return {manager->RankCount(), manager->maxGaugeValue};
}

bool Clamp(engine::PersistentStore& store, const ShippedRanks& ranks,
           const std::function<void(std::string_view key)>& beforeChange) {
    using Key = AchievementSaveDataKey;
    // With 16 ranks, 16 returns here and 17 is clamped.
    if (store.GetInt(Key::AchievementMaxNumber) <= ranks.count) return false;
    auto remember = [&](std::string_view key) {
        if (beforeChange) beforeChange(key);
    };
    for (std::string_view key : {Key::AchievementMaxNumber, Key::AchievementNumber}) {
        remember(key);
        store.SetInt(key, ranks.count);
    }
    for (std::string_view key : IllustrationSaveData::All) {
        remember(key);
        store.SetString(key, "true");
    }
    for (std::string_view key : AchievementValueSaveData::All) {
        remember(key);
        store.SetFloat(key, ranks.fullGauge);
    }
    return true;
}

}  // namespace zanbel::AchievementRankClamp
