/*
 * Checks the order of the result screen's windows on the model alone, without a scene. Each block
 * feeds a fresh ResultSequence the events of one play: Start, CheckShowWindows to learn the first
 * window, the title window's events, then ReachReview and Leave. onceClick shows the state in
 * between, and the last test covers the static rule for the review prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result/model/ResultSequence.h"

namespace zanbel {
namespace {

using W = ResultSequence::Window;

// The four sequences: title window -> review; title -> achievements ->
// review; achievements -> review; review alone. onceClick as the screen
// counts it after each step.
TEST(ResultSequence, EachSequenceEndsInTheReviewDecisionAndLeavesOnce) {
    {
        ResultSequence s;
        s.Start();
        ASSERT_EQ(s.CheckShowWindows(true, false), W::TitleNames);
        // The argument says whether achievements follow. With false nothing is held back, so
        // onceClick is 0 before the wait has ended.
        s.TitleWindowShown(false);
        EXPECT_EQ(s.onceClick(), 0) << "a tap on the screen leads on";
        s.TitleWindowWaitEnded(false);
        EXPECT_EQ(s.onceClick(), 0);
        EXPECT_TRUE(s.ReachReview());
        EXPECT_TRUE(s.Leave());
        EXPECT_EQ(s.onceClick(), -1);
        EXPECT_FALSE(s.Leave()) << "left once";
    }
    {
        ResultSequence s;
        s.Start();
        ASSERT_EQ(s.CheckShowWindows(true, true), W::TitleNames);
        s.TitleWindowShown(true);
        EXPECT_EQ(s.onceClick(), 1) << "nothing leads on during the don't-touch wait";
        EXPECT_FALSE(s.CanAnswerReview());
        s.TitleWindowWaitEnded(true);
        EXPECT_EQ(s.onceClick(), 0);
        EXPECT_TRUE(s.TitleWindowTapped());
        EXPECT_FALSE(s.TitleWindowTapped()) << "the title window moves on once";
        EXPECT_TRUE(s.ReachReview());
        EXPECT_FALSE(s.ReachReview()) << "decided once, from whichever handler";
    }
    {
        ResultSequence s;
        s.Start();
        EXPECT_EQ(s.CheckShowWindows(false, true), W::AchievementNames);
        EXPECT_EQ(s.onceClick(), 0);
        // Only the first call names a window; repeating it neither opens the achievements again
        // nor skips to the review.
        EXPECT_EQ(s.CheckShowWindows(false, true), W::None) << "a later tap leaves it to the windows";
    }
    {
        ResultSequence s;
        EXPECT_EQ(s.CheckShowWindows(false, false), W::None) << "not before the screen is set up";
        EXPECT_FALSE(s.Leave());
        s.Start();
        EXPECT_EQ(s.CheckShowWindows(false, false), W::Review);
        // Getting Review back counts as having reached it, with no call of ReachReview in between.
        EXPECT_TRUE(s.CanAnswerReview());
    }
}

TEST(ResultSequence, TheReviewPromptComesOncePerThreeHundredPointsAndNeverAfterATimeUp) {
    struct Case {
        const char* name;
        int total, flag, never;
        bool timeUp;
        // The step to store as the new flag, or empty for no prompt: 310 / 300 is 1, above flag 0;
        // 650 / 300 is 2, above flag 1; 299 / 300 is 0, which asks nothing.
        std::optional<int> prompt;
    } cases[] = {
        {"first 300 passed", 310, 0, 0, false, 1},
        {"already asked at this step", 310, 1, 0, false, std::nullopt},
        {"next step", 650, 1, 0, false, 2},
        {"exactly on a step", 600, 0, 0, false, std::nullopt},
        {"refused for good", 650, 1, 1, false, std::nullopt},
        {"after a time-up", 650, 1, 0, true, std::nullopt},
        {"below the first step", 299, 0, 0, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultSequence::ReviewPrompt(c.total, c.flag, c.never, c.timeUp), c.prompt) << c.name;
}

}  // namespace
}  // namespace zanbel
