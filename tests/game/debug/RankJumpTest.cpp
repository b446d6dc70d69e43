/*
 * Checks the jump that fills the stored counters so that a given rank appears completed. The first
 * test sets up a first-start store, applies the jump and then asks the achievement manager, which
 * reads the same store, for its gauges and announcements. The others cover counters already above
 * a goal, a rank that does not exist, and the rounding in the full-gauge calculation.
 */
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "debug/RankJump.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"

using namespace zanbel;

TEST(RankJump, EachShippedRankIsLeftWithEveryAchievementFullAndNoTextToIssue) {
    for (int rank = 1; rank <= 13; ++rank) {
        // A new world for each rank, so that no counter raised for one rank helps the next.
        zanbel::testing::GameTestWorld w;
        auto& manager = w.Add<AchievementDataManager>("AchievementDataManager");
        AchievementSaveDataInitialize init(w.Store());
        init.SaveDataInitialize();
        init.AchievementValueInitialize();
        init.AchievementIllustrationValueInitialize();

        const int count = RankJump::Apply(w.Store(), manager, rank);
        // Asserted because a count of 0 would let the gauge loop below pass without checking
        // anything.
        ASSERT_GT(count, 0) << rank;
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber), rank);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::AchievementNumber), rank);

        // What the achievement list and the rank advance read.
        manager.ReadInformation(rank);
        const auto values = manager.GetAchievementValue();
        for (int k = 0; k < count; ++k) EXPECT_EQ(values[static_cast<std::size_t>(k)], manager.maxGaugeValue)
            << "rank " << rank << " achievement " << k + 1;
        // What the result-time check reads: everything done, nothing to announce.
        manager.CheckAchievements();
        // The text after << is only evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(manager.GetAchievementList().empty()) << rank << ": " << manager.GetAchievementList().front();
    }
}

TEST(RankJump, ACounterAboveTheGoalIsKeptAndAMissingRankChangesNothing) {
    zanbel::testing::GameTestWorld w;
    auto& manager = w.Add<AchievementDataManager>("AchievementDataManager");
    // Far above the goal: the jump may raise a counter but must not lower it.
    w.Store().SetInt("TotalScore", 9999999);
    // The stored rank is 3 and the jump goes to 2, so the rank itself can go down although
    // counters cannot.
    w.Store().SetInt(AchievementSaveDataKey::AchievementMaxNumber, 3);
    ASSERT_GT(RankJump::Apply(w.Store(), manager, 2), 0);
    EXPECT_EQ(w.Store().GetInt("TotalScore"), 9999999);
    // One past the last rank returns 0, and the rank stored by the jump before it stays at 2.
    EXPECT_EQ(RankJump::Apply(w.Store(), manager, manager.RankCount() + 1), 0);
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber), 2);
}

TEST(RankJump, TheFullCounterIsTheLeastThatShowsAFullGauge) {
    const float m = 583.0f;
    for (int t = 1; t <= 3000; ++t) {
        const int c = RankJump::FullCounter(m, t);
        ASSERT_GE(c, t);
        // Repeats the gauge calculation in float. Dividing and multiplying again can round to just
        // under m even at c = t, and then a larger counter is needed.
        EXPECT_GE(m / static_cast<float>(t) * static_cast<float>(c), m) << t;
        if (c > t) {
            // One less would leave the gauge short, so the counter was not raised further than
            // necessary.
            EXPECT_LT(m / static_cast<float>(t) * static_cast<float>(c - 1), m) << t;
        }
    }
}
