// The home screen's gating, called directly: what a tap may open while the
// touch lock, a request, a scene change or a window is in the way, and what
// the back key does.
#include <gtest/gtest.h>

#include "home/TitleGate.h"
#include "home/TitleItems.h"

namespace zanbel::testing {
namespace {

// A gate that lets everything through. Both calls matter: with SetUpDone alone MayOpen still
// refuses, as the first test shows.
TitleGate Ready() {
    TitleGate gate;
    gate.SetUpDone();
    gate.TouchLockOver();
    return gate;
}

TEST(TitleGate, AGatedTapWaitsForTheTouchLockAndNothingInTheWay) {
    TitleGate locked;
    locked.SetUpDone();
    // touchjudge answers with the text "false", not a bool.
    EXPECT_EQ(locked.touchjudge(), "false");
    EXPECT_FALSE(locked.MayOpen({})) << "the touch lock is still on";

    // Each of these two gates differs from Ready() by one call, so a refusal can only come from
    // that call.
    TitleGate requesting = Ready();
    requesting.RequestStarted();
    TitleGate leaving = Ready();
    leaving.Leave();
    // The two flags of a cover stand for a menu window and for a dialog or blocker, in that order;
    // {} means neither is up.
    const struct {
        const char* what;
        TitleGate gate;
        TitleCover cover;
        bool mayOpen;
    } cases[] = {
        {"nothing in the way", Ready(), {}, true},
        {"a menu window is up", Ready(), {true, false}, false},
        {"a dialog or blocker is up", Ready(), {false, true}, false},
        {"a request runs", requesting, {}, false},
        {"a scene change has begun", leaving, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.gate.MayOpen(c.cover), c.mayOpen);
    }
}

TEST(TitleGate, RequestsRunOneAtATimeOnceSetUpAndNotWhileLeaving) {
    // One gate is taken through its whole life here, so each expectation depends on the calls
    // above it and their order matters. TouchLockOver is left out on purpose of the check on
    // requests.
    TitleGate gate;
    EXPECT_FALSE(gate.MayRequest()) << "before the set-up";
    gate.SetUpDone();
    EXPECT_TRUE(gate.MayRequest()) << "the touch lock does not hold back the ranking or the cloud";
    EXPECT_TRUE(gate.MayStartCloud(false));
    EXPECT_FALSE(gate.MayStartCloud(true)) << "a cloud flow shows its blocker";
    gate.RequestStarted();
    EXPECT_FALSE(gate.MayRequest());
    EXPECT_FALSE(gate.MayStartCloud(false));
    gate.RequestEnded();
    EXPECT_TRUE(gate.MayRequest());
    gate.Leave();
    EXPECT_FALSE(gate.MayRequest());
    // Both arguments are false, so the refusal comes from Leave alone. The lines below use new
    // gates to show that either argument is enough by itself.
    EXPECT_FALSE(gate.MayShowNotice(false, false)) << "no notice over a scene change";
    EXPECT_FALSE(Ready().MayShowNotice(true, false));
    EXPECT_FALSE(Ready().MayShowNotice(false, true));
    EXPECT_TRUE(Ready().MayShowNotice(false, false));
}

TEST(TitleGate, TheBackKeyAsksToQuitOnlyWhenNothingElseTakesIt) {
    const struct {
        bool creditsUp, creditsClosed, listWasOpen, covered;
        BackKey key;
    } cases[] = {
        {false, false, false, false, BackKey::AskToQuit},
        {true, false, false, false, BackKey::CloseCredits},
        {true, false, true, true, BackKey::CloseCredits},
        {false, true, false, false, BackKey::Nothing},
        {false, false, true, false, BackKey::Nothing},
        {false, false, false, true, BackKey::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.creditsUp << c.creditsClosed << c.listWasOpen << c.covered);
        // OnBack is static and decides from these four flags alone. Open credits come first, even
        // with a list and a cover up as in the third case; without them, any one of the other
        // three flags gives Nothing.
        EXPECT_EQ(TitleGate::OnBack(c.creditsUp, c.creditsClosed, c.listWasOpen, c.covered), c.key);
    }
}

}  // namespace
}  // namespace zanbel::testing

namespace zanbel::testing {
namespace {

// The prize wheel's button: the weekend's second spin from Friday to Sunday,
// nothing once the day's premium prize is taken.
TEST(TitleItems, TheWheelButtonFollowsTheWeekdayUntilThePremiumPrizeIsTaken) {
    // Indexed by weekday with Sunday as 0, so Friday is 5 and Saturday 6; the weekend entries are
    // therefore at both ends of the table.
    const char* const expected[7] = {"Weekend", "Highlighted", "Highlighted", "Highlighted",
                                     "Highlighted", "Weekend", "Weekend"};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        // The states are C strings, so STREQ compares their characters where EQ would compare
        // pointers.
        EXPECT_STREQ(TitleItems::RouletteButtonState(false, day), expected[day]);
        // Once the prize is taken the weekday no longer counts.
        EXPECT_STREQ(TitleItems::RouletteButtonState(true, day), "Disabled");
    }
}

}  // namespace
}  // namespace zanbel::testing
