/*
 * Makes a rank's achievements read as complete by writing the stored values they are computed
 * from. Apply records the rank, has the manager load that rank's data, and then goes through the
 * achievement numbers, letting a Writer find the table row for each and set the counter, flag or
 * value behind it. FullCounter supplies the counter values, allowing for float rounding. The load
 * has to come before the loop, since both the thresholds and the number of achievements are read
 * from the manager.
 */
#include "debug/RankJump.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "common/SaveDataKey.h"
#include "engine/storage/PersistentStore.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/AchievementValueTable.h"

namespace zanbel {

namespace {

using T = AchievementValueTable;
using Key = AchievementSaveDataKey;
using Info = AchievementDataManager::Information;

// Items indexes this array with ids 0 to 5, so it has to keep exactly six entries.
constexpr std::array<std::string_view, 6> kGeneralItemCounts = {
    Key::UsedDecreaseDifficultyItemCount,     Key::UsedDecreaseChoicesItemCount,
    Key::UsedSlowTimeSpeedItemCount,          Key::UsedDecreaseDifficultyPlusItemCount,
    Key::UsedDecreaseChoicesPlusItemCount,    Key::UsedSlowTimeSpeedPlusItemCount,
};

// Short-lived helper for one Apply call. It holds references to the store and to the manager's
// information, so it must not outlive either, and the rank's data has to be loaded before its
// thresholds are read.
struct Writer {
    engine::PersistentStore& store;
    const Info& info;
    float m;
    int rank;

    // A ratio achievement: its counter at least the threshold.
    void Count(std::string_view key, int threshold) const {
        // Taking the larger value keeps real progress: with 10 needed, a stored 4 becomes 10 while
        // a stored 25 stays 25.
        const int need = RankJump::FullCounter(m, threshold);
        store.SetInt(key, std::max(store.GetInt(key), need));
    }
    void Flag(const std::string& key) const { store.SetInt(key, 1); }
    // For achievements whose stored value is itself the gauge reading; there is no counter to
    // derive it from, so the full gauge is written directly.
    void Mark(std::string_view key) const { store.SetFloat(key, m); }
    // The item achievements read a sum or the smallest of six counts: all six at the divisor.
    void Items(bool perRank) const {
        // Filling all six serves both readings: with a divisor of 3 the smallest count is 3 and
        // the sum is 18, and each reaches 3.
        for (int id = 0; id < 6; ++id) {
            const std::string key =
                perRank ? Key::UsedItemCountForRank(id, rank) : std::string(kGeneralItemCounts[static_cast<std::size_t>(id)]);
            Count(key, info.usedItemTotalCount);
        }
    }

    void Fulfil(int number) const {
        // The row's compute function, not the achievement number, tells which stored value is
        // read, because one number can use different computations at different ranks. The
        // comparison is by function address, so the rank in a function's name need not be the rank
        // being applied. A new computation needs its own branch here; without one, only the
        // progress value written by Apply changes.
        const T::Row* row = T::Find(rank, number);
        if (!row) return;
        const T::Computation c = row->compute;
        if (c == &T::GetRank1Number2Value) Count(Key::ContinuousCorrectAnswerCount, info.continuesClearCount);
        else if (c == &T::GetRank1Number3Value) Mark(AchievementValueSaveData::No3);
        else if (c == &T::GetRank2Number3Value) Count(Key::ImageQuizCorrect, info.imageQuizCorrect);
        else if (c == &T::GetRank1Number4Value) Count(SaveDataKey::TotalClear, info.clearCount);
        else if (c == &T::GetRank1Number5Value) Count(SaveDataKey::TotalCorrectAnswer, info.totalCount);
        else if (c == &T::GetRank1Number6Value) Mark(AchievementValueSaveData::No6);
        else if (c == &T::GetRank2Number6Value) Count(Key::NotContinueClear, info.notContinueClear);
        else if (c == &T::GetRank1Number7Value) Count(Key::DayPlayCount, info.totalPlayCount);
        else if (c == &T::GetRank5Number7Value) Count(Key::RegisteredRankingCount, info.resisteredRankingCount);
        else if (c == &T::GetRank7Number7Value) Flag(Key::ShareForRankFlag(rank));
        else if (c == &T::GetRank1Number8Value) Count(Key::PerfectCount, info.perfectCount);
        else if (c == &T::GetRank1Number9Value) Mark(AchievementValueSaveData::No9);
        else if (c == &T::GetRank3Number9Value) Count(Key::ZanbelChanceCorrectCount, info.zanbelChanceCorrectCount);
        else if (c == &T::GetRank1Number10Value) Mark(AchievementValueSaveData::No10);
        else if (c == &T::GetRank3Number10Value) Count(Key::RevengeCount, info.revengeCount);
        else if (c == &T::GetRank7Number10Value) Flag(Key::RegisteredRankingForRankFlag(rank));
        else if (c == &T::GetRank1Number11Value) Count(SaveDataKey::TotalScore, info.totalPoint);
        else if (c == &T::GetRank1Number12Value) Mark(AchievementValueSaveData::No12);
        else if (c == &T::GetRank2Number12Value) Count(Key::ShareCount, info.shareCount);
        else if (c == &T::GetRank4Number12Value) Count(Key::MultiAnswerQuizCorrectCount, info.multiAnswerQuizCorrectCount);
        else if (c == &T::GetRank1Number13Value) Count(Key::CorrectAnswerTime, info.correctAnswerTime);
        else if (c == &T::GetRank1Number14Value) Count(Key::TotalPlayCount, info.totalPlay);
        else if (c == &T::GetRank5Number14Value || c == &T::GetRank6Number14Value) Items(false);
        else if (c == &T::GetRank7Number14Value) Flag(Key::UsedItemForRankFlag(rank));
        else if (c == &T::GetRank11Number14Value) Items(true);
        else if (c == &T::GetRank1Number15Value) Count(Key::OnePlayScore, info.onePlayLimitCount);
        // Number 1 is full at every rank by itself.
    }
};

}  // namespace

int RankJump::FullCounter(float maxGaugeValue, int threshold) {
    // Returning early also keeps the division below away from a zero threshold.
    if (threshold <= 0) return 0;
    // Example with a gauge of 1: for threshold 4, 1 / 4 * 4 is exactly 1 and 4 is returned. For
    // threshold 41 the float result is just under 1, so the loop moves on to 42, which passes. The
    // limit check stops the increment before it could overflow.
    int c = threshold;
    // m / t * t can come out a hair below m in float; one more is then full.
    while (c < std::numeric_limits<int>::max() &&
           maxGaugeValue / static_cast<float>(threshold) * static_cast<float>(c) < maxGaugeValue)
        ++c;
    return c;
}

int RankJump::Apply(engine::PersistentStore& store, AchievementDataManager& manager, int rank) {
    // Has to precede the first write, so that a rank out of range leaves the store and the manager
    // as they were.
    if (rank < 1 || rank > manager.RankCount()) return 0;
    store.SetInt(Key::AchievementMaxNumber, rank);
    manager.SetAchievementData(rank);
    int count = 0;
    for (const auto& line : manager.datas)
        if (!line.empty() && !line.front().empty()) ++count;
    // The loop uses number - 1 as an index into All, so the cap holds that index to
    // AchievementCount - 1. Numbers run from 1 to count without gaps, which relies on the filled
    // lines being numbered that way.
    count = std::min(count, AchievementDataManager::AchievementCount);
    const Writer w{store, manager.information, manager.maxGaugeValue, rank};
    for (int number = 1; number <= count; ++number) {
        w.Fulfil(number);
        // Written for each number whether or not Fulfil found something to set, so number 1, which
        // has no branch there, also ends with a full progress value.
        store.SetFloat(AchievementValueSaveData::All[static_cast<std::size_t>(number - 1)], manager.maxGaugeValue);
    }
    return count;
}

}  // namespace zanbel
