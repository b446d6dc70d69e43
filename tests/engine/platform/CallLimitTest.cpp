// Every call answers once, on a later frame, within its limit on game time;
// late answers are ignored and a gone owner never hears anything.
#include <gtest/gtest.h>

#include "PlatformWorld.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"

using namespace engine::platform;

namespace {

struct LimitWorld : platformtest::World {
    FakeGameService* fake = nullptr;
    GameService* gs = nullptr;
    // Ownership of the fake passes to the GameService, so the raw pointer has to be taken before
    // the move. Tests use it to set modes and to read what the backend was asked.
    LimitWorld() {
        auto f = std::make_unique<FakeGameService>();
        fake = f.get();
        gs = &app.ProvideService(std::make_unique<GameService>(app, std::move(f)));
    }
};

TEST(CallLimit, NeverEndsInTheFailureAtTheDefaultLimitOnGameTime) {
    LimitWorld w;
    w.fake->Set("sign-in", CallMode::Never);
    std::optional<bool> got;
    int count = 0;
    const double start = w.app.GetTime().time;
    w.gs->SignIn(w.owner, [&](bool v) {
        ++count;
        got = v;
    });
    // Stops 0.1 s short of the limit, where nothing may have arrived; the 0.2 s wait that follows
    // then ends 0.1 s past it, so the answer must fall in that window.
    w.host.RunFor(kDefaultTimeLimit - 0.1);
    EXPECT_FALSE(got);
    EXPECT_TRUE(w.Await(got, 0.2));
    EXPECT_EQ(got, false);
    EXPECT_NEAR(w.app.GetTime().time - start, kDefaultTimeLimit, 0.05);
    // A late answer is ignored.
    ASSERT_EQ(w.fake->heldBool.size(), 1u);
    // Calls the callback the fake kept, now with success. The count stays at 1, and the late true
    // must not sign the player in either.
    w.fake->heldBool[0](true);
    w.Frame(3);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(w.fake->IsSignedIn());
}

TEST(CallLimit, ACallerChoosesItsOwnLimit) {
    LimitWorld w;
    w.fake->Set("commit-save", CallMode::Never);
    // Sign-in has to succeed first, or the commit would be refused for that reason and never reach
    // its time limit.
    w.fake->Set("sign-in", CallMode::Ok);
    std::optional<bool> in;
    w.gs->SignIn(w.owner, [&](bool v) { in = v; });
    ASSERT_TRUE(w.Await(in));
    std::optional<RequestStatus> s;
    w.gs->CommitSave(w.owner, {"Slot", "", "", 0, false}, "d", "x", [&](RequestStatus v) { s = v; }, 3.0);
    EXPECT_TRUE(w.Await(s, 3.1));
    EXPECT_EQ(s, RequestStatus::TimedOut);
}

TEST(CallLimit, EachModeOfEachCallAnswersItsFailure) {
    LimitWorld w;
    w.fake->Set("post", CallMode::Fail);
    std::optional<bool> in, posted;
    w.gs->SignIn(w.owner, [&](bool v) { in = v; });
    ASSERT_TRUE(w.Await(in));
    w.gs->PostScore(w.owner, "b", 10, [&](bool v) { posted = v; });
    EXPECT_FALSE(posted);  // never in the frame of the call
    w.Frame();
    EXPECT_EQ(posted, false);
    EXPECT_EQ(w.fake->calls, (std::vector<std::string>{"sign-in", "post 10"}));
}

TEST(CallLimit, AnAnswerGivenAtOnceStillComesOnALaterFrame) {
    LimitWorld w;
    const auto frame = w.app.GetTime().frameCount;
    std::uint64_t answeredFrame = 0;
    // The variable starts at 0, so an answer that never comes fails the comparison below just as
    // one in the same frame does.
    w.gs->SignIn(w.owner, [&](bool) { answeredFrame = w.app.GetTime().frameCount; });
    w.Frame(2);
    EXPECT_GT(answeredFrame, frame);
}

TEST(CallLimit, AGoneOwnerNeverHearsTheAnswer) {
    LimitWorld w;
    bool heard = false;
    {
        // This owner dies at the end of the block, before a frame has run. The first call has a
        // backend that answers, the second one that stays silent, so both the answer path and the
        // time-out path meet a dead owner.
        engine::LifeTokenOwner shortLived;
        w.gs->SignIn(shortLived, [&](bool) { heard = true; });
    }
    w.fake->Set("post", CallMode::Never);
    {
        engine::LifeTokenOwner shortLived;
        w.gs->PostScore(shortLived, "b", 1, [&](bool) { heard = true; });
    }
    w.host.RunFor(kDefaultTimeLimit + 1);
    EXPECT_FALSE(heard);
    // Calls whose owner is gone must also leave the hub, not just stay quiet.
    EXPECT_EQ(w.calls.PendingCount(), 0u);
}

TEST(CallLimit, ForcedModesOfTheHubOverrideAnyBackend) {
    LimitWorld w;
    // The mode is set on the hub and not on the fake, so the call is held back before it reaches
    // the backend and ends at its own limit of 0.5 s.
    w.calls.SetMode("sign-in", CallMode::Never);
    std::optional<bool> got;
    w.gs->SignIn(w.owner, [&](bool v) { got = v; }, 0.5);
    EXPECT_TRUE(w.fake->calls.empty());  // the backend was never asked
    EXPECT_TRUE(w.Await(got, 0.6));
    EXPECT_EQ(got, false);
}

}  // namespace
