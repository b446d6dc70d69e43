/*
 * Fills absent keys with first-start values by walking the three key tables. SaveDataInitialize
 * has to run before AchievementValueInitialize, which reads the rank it writes.
 */
#include "result/AchievementSaveDataInitialize.h"

#include <cstdint>
#include <string_view>

#include "engine/storage/PersistentStore.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/IllustrationSaveData.h"

namespace zanbel {
namespace {

using Key = AchievementSaveDataKey;

// Keys that a first start leaves absent: the repair marker and the share and
// leaderboard flags of ranks 14 to 16.
bool LeftAbsent(std::string_view key) {
    for (std::string_view k : {Key::Error1, Key::SharedForRank14Flag, Key::SharedForRank15Flag,
                               Key::SharedForRank16Flag, Key::RegisteredRankingForRank14Flag,
                               Key::RegisteredRankingForRank15Flag, Key::RegisteredRankingForRank16Flag})
        if (key == k) return true;
    return false;
}

}  // namespace

void AchievementSaveDataInitialize::SaveDataInitialize() {
    for (std::string_view key : Key::All) {
        // Keys named by LeftAbsent stay out of the store, so HasKey remains false for them. An
        // empty store gets 81 of the 88 keys.
        if (LeftAbsent(key) || store_.HasKey(key)) continue;
        if (key == Key::AchievementDate) {
            store_.SetString(key, "");
        } else if (key == Key::ReviewClosed || key == Key::ReplaceFlg) {
            store_.SetString(key, "false");
        } else if (key == Key::ContinuousPlayCount || key == Key::DayPlayCount || key == Key::AchievementNumber ||
                   key == Key::AchievementMaxNumber) {
            store_.SetInt(key, 1);
        } else {
            store_.SetInt(key, 0);
        }
    }
    // Has to follow the loop, which gives a new store an empty date and a count of 1. The count
    // goes to 0 here, and the first CheckPlayDate raises it to 1 again.
    if (store_.GetString(Key::AchievementDate).empty()) store_.SetInt(Key::DayPlayCount, 0);
}

void AchievementSaveDataInitialize::AchievementValueInitialize() {
    for (std::string_view key : AchievementValueSaveData::All) {
        if (store_.HasKey(key)) continue;
        // A store at rank 2 or above that lacks No1 gets 0 here, like the other values.
        const bool fullFromStart =
            key == AchievementValueSaveData::No1 && store_.GetInt(Key::AchievementMaxNumber) == 1;
        store_.SetFloat(key, fullFromStart ? maxGaugeValue_ : 0.0f);
    }
}

void AchievementSaveDataInitialize::AchievementIllustrationValueInitialize() {
    for (std::string_view key : IllustrationSaveData::All)
        if (!store_.HasKey(key)) store_.SetString(key, "false");
}

}  // namespace zanbel
