/*
 * Turns stored counters, marks and flags into the gauge values of one rank's achievements. Values
 * asks Value for each number from 2 up, Value lets Find pick the matching entry of kRows, and the
 * function named there reads the store and the thresholds in Inputs. Counter ratios end in
 * RatioValue, while marks and flags give either an empty or a full gauge. No state is kept between
 * calls, but the Information passed in must belong to the same rank as the rank argument.
 */
#include "result/AchievementValueTable.h"

#include <algorithm>

#include "engine/storage/PersistentStore.h"
#include "common/SaveDataKey.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"

namespace zanbel {
namespace {

using T = AchievementValueTable;
using Key = AchievementSaveDataKey;
using Value = AchievementValueSaveData;

// With a gauge of 583, a counter of 4 and a threshold of 10 this gives 583 / 10 * 4, about 233.2.
float Ratio(const T::Inputs& in, std::string_view key, std::int32_t threshold) {
    return T::RatioValue(in.maxGaugeValue, in.store.GetInt(key), threshold, T::Order::DividedFirst);
}

float RatioMultipliedFirst(const T::Inputs& in, std::string_view key, std::int32_t threshold) {
    return T::RatioValue(in.maxGaugeValue, in.store.GetInt(key), threshold, T::Order::MultipliedFirst);
}

// Compares with zero alone, so a stored 1 fills the gauge just as 583 does.
float StoredMark(const T::Inputs& in, std::string_view key) {
    return in.store.GetFloat(key) == 0.0f ? 0.0f : in.maxGaugeValue;
}

// Only exactly 1 counts; a stored 2 reads as not done.
float RankFlag(const T::Inputs& in, const std::string& key) {
    return in.store.GetInt(key) == 1 ? in.maxGaugeValue : 0.0f;
}

// Find takes the first match, so a later row that overlaps an earlier one would be ignored there,
// and a gap makes Value return 0. For number 14 at rank 6 the runs 1-4 and 5-5 fail and 6-6
// matches. The array size must follow the row count: a spare entry would be a zeroed row with a
// null function.
constexpr std::array<T::Row, 28> kRows = {{
    {1, 1, 16, &T::GetRank1Number1Value},
    {2, 1, 16, &T::GetRank1Number2Value},
    {3, 1, 1, &T::GetRank1Number3Value},
    {3, 2, 16, &T::GetRank2Number3Value},
    {4, 1, 16, &T::GetRank1Number4Value},
    {5, 1, 16, &T::GetRank1Number5Value},
    {6, 1, 1, &T::GetRank1Number6Value},
    {6, 2, 16, &T::GetRank2Number6Value},
    {7, 1, 4, &T::GetRank1Number7Value},
    {7, 5, 6, &T::GetRank5Number7Value},
    {7, 7, 16, &T::GetRank7Number7Value},
    {8, 1, 16, &T::GetRank1Number8Value},
    {9, 1, 2, &T::GetRank1Number9Value},
    {9, 3, 16, &T::GetRank3Number9Value},
    {10, 1, 2, &T::GetRank1Number10Value},
    {10, 3, 6, &T::GetRank3Number10Value},
    {10, 7, 16, &T::GetRank7Number10Value},
    {11, 1, 16, &T::GetRank1Number11Value},
    {12, 1, 1, &T::GetRank1Number12Value},
    {12, 2, 3, &T::GetRank2Number12Value},
    {12, 4, 16, &T::GetRank4Number12Value},
    {13, 1, 16, &T::GetRank1Number13Value},
    {14, 1, 4, &T::GetRank1Number14Value},
    {14, 5, 5, &T::GetRank5Number14Value},
    {14, 6, 6, &T::GetRank6Number14Value},
    {14, 7, 10, &T::GetRank7Number14Value},
    {14, 11, 16, &T::GetRank11Number14Value},
    {15, 1, 16, &T::GetRank1Number15Value},
}};

// Neither the minimum nor the sum taken over these keys depends on their order, but the loop bound
// of 6 in GetMinUsedItemCountValue has to match this size.
constexpr std::array<std::string_view, 6> kGeneralItemCounts = {
    Key::UsedDecreaseDifficultyItemCount,     Key::UsedDecreaseChoicesItemCount,
    Key::UsedSlowTimeSpeedItemCount,          Key::UsedDecreaseDifficultyPlusItemCount,
    Key::UsedDecreaseChoicesPlusItemCount,    Key::UsedSlowTimeSpeedPlusItemCount,
};

}  // namespace

std::span<const T::Row> AchievementValueTable::Rows() { return kRows; }

// A threshold of 0 skips the early return: a counter of 5 then gives infinity, which Values cuts
// to m. A negative counter over a positive threshold gives a negative value, cut to 0 there.
float AchievementValueTable::RatioValue(float m, std::int64_t c, std::int32_t t, Order order) {
    // In float, m / t * t can fall just short of m (582.99994 for t = 275, 550
    // or 1100) while the check has stored m and announced the achievement: a
    // counter that has reached its threshold is full, exactly.
    if (t > 0 && c >= t) return m;
    // Float holds every whole number only up to 16777216, so these conversions can round; the
    // threshold test above works on the integers.
    const float fc = static_cast<float>(c), ft = static_cast<float>(t);
    return order == Order::MultipliedFirst ? m * fc / ft : m / ft * fc;
}

const T::Row* AchievementValueTable::Find(int rank, int number) {
    for (const Row& row : kRows)
        if (row.number == number && rank >= row.firstRank && rank <= row.lastRank) return &row;
    return nullptr;
}

// The rank is handed on because one row can serve ranks with different keys, as number 7 does from
// 7 to 16.
float AchievementValueTable::Value(int rank, int number, const Inputs& in) {
    const Row* row = Find(rank, number);
    return row ? row->compute(in, rank) : 0.0f;
}

std::array<float, AchievementDataManager::AchievementCount> AchievementValueTable::Values(int rank,
                                                                                          const Inputs& in) {
    std::array<float, AchievementDataManager::AchievementCount> values{};
    if (rank < 1 || rank > AchievementDataManager::MaxRank) return values;
    const float m = in.maxGaugeValue;
    // Number N sits at index N - 1; the first is set directly, so the loop starts at 2.
    values[0] = m;
    for (int number = 2; number <= AchievementDataManager::AchievementCount; ++number)
        values[static_cast<std::size_t>(number - 1)] = Value(rank, number, in);
    // Value does not bound its result: a stored No9 of 600 would arrive unchanged and is cut to
    // 583 here.
    for (float& v : values) {
        // Comparisons are false for NaN, so it passes through unchanged.
        if (v < 0.0f) v = 0.0f;
        else if (v > m) v = m;
    }
    return values;
}

// The least used item alone sets the gauge: counts 3, 5, 2, 4, 6 and 9 against a threshold of 10
// give 583 * 2 / 10, about 116.6.
float AchievementValueTable::GetMinUsedItemCountValue(const Inputs& in, int rank) {
    std::int32_t smallest = 0;
    if (rank == 6 || (rank >= 11 && rank <= AchievementDataManager::MaxRank)) {
        for (int id = 0; id < 6; ++id) {
            const std::string key = rank == 6 ? std::string(kGeneralItemCounts[static_cast<std::size_t>(id)])
                                              : Key::UsedItemCountForRank(id, rank);
            const std::int32_t count = in.store.GetInt(key);
            // The first count seeds the minimum; comparing it with the initial 0 would hold the
            // result at 0 for all positive counts.
            smallest = id == 0 ? count : std::min(smallest, count);
        }
    }
    return RatioValue(in.maxGaugeValue, smallest, in.information.usedItemTotalCount, Order::MultipliedFirst);
}

// ---- the computations ----

float T::GetRank1Number1Value(const Inputs& in, int) { return in.maxGaugeValue; }

// Reads the counter itself, not a kept progress value, so the gauge drops if the counter is
// lowered.
float T::GetRank1Number2Value(const Inputs& in, int) {
    return Ratio(in, Key::ContinuousCorrectAnswerCount, in.information.continuesClearCount);
}

// The credits page at rank 1: any stored mark counts as done.
float T::GetRank1Number3Value(const Inputs& in, int) { return StoredMark(in, Value::No3); }

float T::GetRank2Number3Value(const Inputs& in, int) {
    return Ratio(in, Key::ImageQuizCorrect, in.information.imageQuizCorrect);
}

float T::GetRank1Number4Value(const Inputs& in, int) {
    return Ratio(in, SaveDataKey::TotalClear, in.information.clearCount);
}

float T::GetRank1Number5Value(const Inputs& in, int) {
    return Ratio(in, SaveDataKey::TotalCorrectAnswer, in.information.totalCount);
}

// The review page at rank 1.
float T::GetRank1Number6Value(const Inputs& in, int) { return StoredMark(in, Value::No6); }

float T::GetRank2Number6Value(const Inputs& in, int) {
    return Ratio(in, Key::NotContinueClear, in.information.notContinueClear);
}

// Play days are measured against totalPlayCount, whereas number 14 measures TotalPlayCount against
// totalPlay; take care not to swap the two thresholds.
float T::GetRank1Number7Value(const Inputs& in, int) {
    return Ratio(in, Key::DayPlayCount, in.information.totalPlayCount);
}

float T::GetRank5Number7Value(const Inputs& in, int) {
    return RatioMultipliedFirst(in, Key::RegisteredRankingCount, in.information.resisteredRankingCount);
}

// The key carries the rank, so a flag set for rank 9 does not count at rank 10.
float T::GetRank7Number7Value(const Inputs& in, int rank) { return RankFlag(in, Key::ShareForRankFlag(rank)); }

float T::GetRank1Number8Value(const Inputs& in, int) {
    return Ratio(in, Key::PerfectCount, in.information.perfectCount);
}

// Consecutive days: the check keeps the value, so a broken run does not lower it.
float T::GetRank1Number9Value(const Inputs& in, int) { return in.store.GetFloat(Value::No9); }

float T::GetRank3Number9Value(const Inputs& in, int) {
    return Ratio(in, Key::ZanbelChanceCorrectCount, in.information.zanbelChanceCorrectCount);
}

// Changing the displayed title.
float T::GetRank1Number10Value(const Inputs& in, int) { return StoredMark(in, Value::No10); }

float T::GetRank3Number10Value(const Inputs& in, int) {
    return Ratio(in, Key::RevengeCount, in.information.revengeCount);
}

float T::GetRank7Number10Value(const Inputs& in, int rank) {
    return RankFlag(in, Key::RegisteredRankingForRankFlag(rank));
}

float T::GetRank1Number11Value(const Inputs& in, int) {
    return Ratio(in, SaveDataKey::TotalScore, in.information.totalPoint);
}

// One share at rank 1.
float T::GetRank1Number12Value(const Inputs& in, int) { return StoredMark(in, Value::No12); }

float T::GetRank2Number12Value(const Inputs& in, int) {
    return Ratio(in, Key::ShareCount, in.information.shareCount);
}

float T::GetRank4Number12Value(const Inputs& in, int) {
    return Ratio(in, Key::MultiAnswerQuizCorrectCount, in.information.multiAnswerQuizCorrectCount);
}

float T::GetRank1Number13Value(const Inputs& in, int) {
    return Ratio(in, Key::CorrectAnswerTime, in.information.correctAnswerTime);
}

float T::GetRank1Number14Value(const Inputs& in, int) {
    return Ratio(in, Key::TotalPlayCount, in.information.totalPlay);
}

// Uses of one item can make up for the others here, unlike at rank 6: counts 7, 0, 0, 0, 0, 0
// against 10 give about 408.1. The sum is 64 bits wide because six large 32-bit counts can exceed
// the 32-bit range.
float T::GetRank5Number14Value(const Inputs& in, int) {
    std::int64_t sum = 0;
    for (std::string_view key : kGeneralItemCounts) sum += in.store.GetInt(key);
    return RatioValue(in.maxGaugeValue, sum, in.information.usedItemTotalCount, Order::MultipliedFirst);
}

float T::GetRank6Number14Value(const Inputs& in, int) { return GetMinUsedItemCountValue(in, 6); }

float T::GetRank7Number14Value(const Inputs& in, int rank) { return RankFlag(in, Key::UsedItemForRankFlag(rank)); }

// Passing the rank on selects that rank's own counts, so uses stored under another rank's keys do
// not help.
float T::GetRank11Number14Value(const Inputs& in, int rank) { return GetMinUsedItemCountValue(in, rank); }

// One row serves all sixteen ranks, so only the threshold in Information can make the same score
// fill the gauge differently.
float T::GetRank1Number15Value(const Inputs& in, int) {
    return Ratio(in, Key::OnePlayScore, in.information.onePlayLimitCount);
}

}  // namespace zanbel
