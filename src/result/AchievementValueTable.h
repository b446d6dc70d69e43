#pragma once
// The progress values of the achievement list: for the highest rank reached,
// how far each of its 15 achievements has come, from 0 to the full value m
// (AchievementDataManager::maxGaugeValue, 583).
//
// Layout of the table, for whoever changes what an achievement counts
// ---------------------------------------------------------------------
// What achievement N counts depends on the rank: number 7 is play days at
// ranks 1-4, leaderboard postings at 5-6 and "share once at this rank" from 7
// on. Rows() therefore holds one row per achievement number and run of ranks
// with one meaning:
//
//     {number, firstRank, lastRank, computation}
//     {12, 4, 16, &GetRank4Number12Value}   // multi-answer questions, ranks 4-16
//
// The rows cover every (rank 1-16, number 1-15) exactly once; Find() gives the
// row of a cell. A row's computation is named after the first member of the
// value family it serves (GetRank<firstRank>Number<number>Value): every later
// rank of the row gives the same value, so each distinct computation exists
// once. Computations receive the rank they are asked for, which the rows whose
// key carries the rank use: the rank flags ("ShareForRank9Flag" at rank 9) and
// the per-rank item counts of ranks 11-16 ("...ItemCountForRank12").
//
// The forms of value (c = counter, t = threshold of the rank's Information,
// both as float; P = a stored progress value "No<N>"):
//     full                 m
//     ratio                m / t * c       (divided first: in float this can
//                                           differ from m * c / t)
//     ratio, multiplied    m * c / t       (leaderboard postings, ranks 5-6)
//     stored mark          0 when P is exactly 0.0, otherwise m
//     stored value         P               (consecutive days, ranks 1-2)
//     rank flag            m when the int flag is 1, otherwise 0
//     item sum             m * (sum of the six use counts) / usedItemTotalCount
//     item minimum         m * (smallest of six use counts) / usedItemTotalCount
// Every form with a threshold gives exactly m once c >= t (RatioValue), so
// the list, the rank advance and the gallery agree with the check that
// stored m and announced the achievement.
//
// Values() builds the list: achievement 1 is always m, the others come from
// their rows, and every entry is clamped into 0..m. A threshold of 0 with a
// counter of 0 gives NaN, which the clamp leaves alone and which never counts
// as full. Nothing here writes the store.
#include <array>
#include <cstdint>
#include <span>

#include "result/AchievementDataManager.h"

namespace engine {
class PersistentStore;
}

namespace zanbel {

class AchievementValueTable {
public:
    struct Inputs {
        const engine::PersistentStore& store;
        const AchievementDataManager::Information& information;  // thresholds of the rank, read by the caller
        float maxGaugeValue;
    };
    using Computation = float (*)(const Inputs&, int rank);

    struct Row {
        int number;
        int firstRank;
        int lastRank;
        Computation compute;
    };

    static std::span<const Row> Rows();

    enum class Order { DividedFirst, MultipliedFirst };
    // m / t * c (or m * c / t), and exactly m when a positive threshold is
    // reached (c >= t). The one place every counter-over-threshold value is
    // computed: the value table and the threshold checks both use it.
    static float RatioValue(float m, std::int64_t c, std::int32_t t, Order order);
    // The row of achievement `number` at `rank`; none outside ranks 1-16 and numbers 1-15.
    static const Row* Find(int rank, int number);
    // The unclamped value of one cell; 0 outside the table.
    static float Value(int rank, int number, const Inputs& in);
    // The 15 values of `rank`, clamped; 15 zeros for a rank outside 1-16.
    static std::array<float, AchievementDataManager::AchievementCount> Values(int rank, const Inputs& in);

    // m * (smallest of the six item-use counts of `rank`) / usedItemTotalCount:
    // the general counts at rank 6, the "ForRank<rank>" counts at ranks
    // 11-16, six zeros at any other rank.
    static float GetMinUsedItemCountValue(const Inputs& in, int rank);

    // The distinct computations.
    static float GetRank1Number1Value(const Inputs& in, int rank);
    static float GetRank1Number2Value(const Inputs& in, int rank);
    static float GetRank1Number3Value(const Inputs& in, int rank);
    static float GetRank2Number3Value(const Inputs& in, int rank);
    static float GetRank1Number4Value(const Inputs& in, int rank);
    static float GetRank1Number5Value(const Inputs& in, int rank);
    static float GetRank1Number6Value(const Inputs& in, int rank);
    static float GetRank2Number6Value(const Inputs& in, int rank);
    static float GetRank1Number7Value(const Inputs& in, int rank);
    static float GetRank5Number7Value(const Inputs& in, int rank);
    static float GetRank7Number7Value(const Inputs& in, int rank);
    static float GetRank1Number8Value(const Inputs& in, int rank);
    static float GetRank1Number9Value(const Inputs& in, int rank);
    static float GetRank3Number9Value(const Inputs& in, int rank);
    static float GetRank1Number10Value(const Inputs& in, int rank);
    static float GetRank3Number10Value(const Inputs& in, int rank);
    static float GetRank7Number10Value(const Inputs& in, int rank);
    static float GetRank1Number11Value(const Inputs& in, int rank);
    static float GetRank1Number12Value(const Inputs& in, int rank);
    static float GetRank2Number12Value(const Inputs& in, int rank);
    static float GetRank4Number12Value(const Inputs& in, int rank);
    static float GetRank1Number13Value(const Inputs& in, int rank);
    static float GetRank1Number14Value(const Inputs& in, int rank);
    static float GetRank5Number14Value(const Inputs& in, int rank);
    static float GetRank6Number14Value(const Inputs& in, int rank);
    static float GetRank7Number14Value(const Inputs& in, int rank);
    static float GetRank11Number14Value(const Inputs& in, int rank);
    static float GetRank1Number15Value(const Inputs& in, int rank);
};

}  // namespace zanbel
