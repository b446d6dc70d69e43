/*
 * Drives ranking posts from the result screen down to the fake game service and checks the dialog
 * message, the stored count and the requests made. Poster enters the screen once and plays one
 * round, from tap to OK, per call, so sign-in and registration carry over between rounds. The
 * SocialAPIManager tests go below the button: they start flows on the ResultController, collect
 * results through Into and answer held callbacks by hand to fix the order of replies.
 */
#include <gtest/gtest.h>

#include "ResultWorld.h"
#include "common/DebugData.h"
#include "app/SocialAPIManager.h"

namespace zanbel {
namespace {

using engine::platform::CallMode;
using Message = RankingDialog::Message;
using testing::ResultWorld;

// Runs a flow and keeps what it ends with.
template <class T>
engine::Flow<> Into(engine::Flow<T> flow, std::optional<T>& got) {
    // got stays empty until the flow ends, so a test can tell a call still waiting from one that
    // answered false. It is a reference and has to outlive the flow.
    got = co_await flow;
}

struct Poster {
    ResultWorld rw;
    ResultController* rc = nullptr;
    Poster() { rc = &rw.Enter(1, 40, {ResultWorld::Normal("問", "答", true)}, 1200); }
    int Count() { return rw.w.App().Store().GetInt("RegisteredRankingCount"); }
    // Taps the posting button, waits out the service and closes the dialog.
    Message Post(double seconds = 3.0) {
        EXPECT_EQ(rw.w.Host().TapNode("Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton"),
                  engine::HeadlessHost::TapResult::Tapped);
        rw.w.Host().RunFor(seconds);
        EXPECT_TRUE(rc->Screen().dialog->IsOpen());
        // Read before OK closes the dialog. The checks here are EXPECT because gtest's ASSERT
        // cannot be used in a function that returns a value.
        const Message shown = rc->Screen().dialog->Shown();
        rw.w.Host().TapNode("Canvas/Dialog/Panel/Body/OK");
        EXPECT_FALSE(rc->Screen().dialog->IsOpen());
        return shown;
    }
};

TEST(ResultPosting, TheMatrixCountsOnlySuccessesAndAlwaysHidesTheOverlay) {
    Poster p;
    struct Step {
        const char* what;
        bool online;
        CallMode signIn, post;
        Message expect;
        int count;
        double wait = 3.0;
    } steps[] = {
        {"offline", false, CallMode::Ok, CallMode::Ok, Message::NoInternet, 0},
        {"sign-in refused", true, CallMode::Fail, CallMode::Ok, Message::SignIn, 0},
        {"sign-in never answers", true, CallMode::Never, CallMode::Ok, Message::SignIn, 0, 11.0},
        // Signed in now; the post's own answer counts, not the sign-in's.
        {"post failed", true, CallMode::Ok, CallMode::Fail, Message::FailedToReport, 0},
        {"post never answers", true, CallMode::Ok, CallMode::Never, Message::FailedToReport, 0, 12.0},
        {"retry succeeds", true, CallMode::Ok, CallMode::Ok, Message::ReportedRanking, 1},
        {"second post", true, CallMode::Ok, CallMode::Ok, Message::AlreadyReported, 1},
    };
    // One Poster serves the whole table, so the rows depend on their order: the success in the
    // retry row is what turns the next one into AlreadyReported with the count still 1.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        p.rw.reach->Force(s.online);
        p.rw.fake->Set("sign-in", s.signIn);
        p.rw.fake->Set("post", s.post);
        EXPECT_EQ(p.Post(s.wait), s.expect);
        EXPECT_EQ(p.Count(), s.count);
        EXPECT_FALSE(p.rw.Overlay());
    }
    EXPECT_TRUE(p.rc->RankingRegistered());
    int posts = 0;
    // rfind at position 0 is a prefix test. The three posts come from the rows "post failed",
    // "post never answers" and "retry succeeds".
    for (const auto& c : p.rw.fake->calls) posts += c.rfind("post", 0) == 0;
    EXPECT_EQ(posts, 3) << "no request for a post already made, nor without sign-in";
}

TEST(ResultPosting, TheDebugSwitchSucceedsWithoutAnyRequest) {
    Poster p;
    DebugData::Instance(p.rw.w.App())->DebugRegistRanking = true;
    p.rw.reach->Force(false);
    EXPECT_EQ(p.Post(0.1), Message::ReportedRanking);
    EXPECT_EQ(p.Count(), 1);
    EXPECT_TRUE(p.rw.fake->calls.empty());
}

TEST(SocialAPIManagerCalls, EachSignInAndEachPostEndsWithItsOwnAnswer) {
    ResultWorld rw;
    rw.Enter(1, 1, {}, 100);
    auto& social = *SocialAPIManager::Instance(rw.w.App());
    auto& host = rw.w.Host();

    // Two sign-ins at once: the first is refused, the second succeeds; each caller hears its own.
    rw.fake->Set("sign-in", CallMode::Never);
    std::optional<bool> first, second;
    auto& rc = rw.Controller();
    rc.StartFlow(Into(social.SignIn(), first));
    rc.StartFlow(Into(social.SignIn(), second));
    EXPECT_TRUE(social.isAuthenticating);
    // In Never mode the fake keeps the callbacks in call order, so index 0 belongs to the first
    // caller.
    ASSERT_EQ(rw.fake->heldBool.size(), 2u);
    rw.fake->heldBool[0](false);
    host.RunFor(0.1);
    // An empty optional is not equal to false, so this also proves that the refusal arrived.
    EXPECT_EQ(first, false);
    EXPECT_FALSE(second.has_value()) << "the second waits for its own answer";
    EXPECT_TRUE(social.isAuthenticating);
    rw.fake->heldBool[1](true);
    host.RunFor(0.1);
    EXPECT_EQ(second, true);
    EXPECT_FALSE(social.isAuthenticating);
    EXPECT_FALSE(social.isFirstLogin);

    // Two posts at once, signed in for real this time.
    rw.fake->Set("sign-in", CallMode::Ok);
    rc.StartFlow(social.SignIn());
    host.RunFor(0.1);
    // Drops the sign-in callbacks answered above, so that indexes 0 and 1 below are the two posts.
    rw.fake->heldBool.clear();
    rw.fake->Set("post", CallMode::Never);
    std::optional<bool> postA, postB;
    rc.StartFlow(Into(social.ReportScore(10), postA));
    rc.StartFlow(Into(social.ReportScore(20), postB));
    ASSERT_EQ(rw.fake->heldBool.size(), 2u);
    rw.fake->heldBool[1](true);
    host.RunFor(0.1);
    EXPECT_EQ(postB, true);
    EXPECT_FALSE(postA.has_value());
    EXPECT_TRUE(social.isReporting);
    // postA has already waited 0.1 s, so a full serviceTimeLimit more takes it past its limit.
    host.RunFor(social.serviceTimeLimit);
    EXPECT_EQ(postA, false) << "a post that runs out of time is a failure";
    EXPECT_FALSE(social.isReporting);
}

TEST(SocialAPIManagerCalls, RankWaitAndDialogFallbacks) {
    ResultWorld rw;
    auto& rc = rw.Enter(1, 1, {}, 100);
    auto& social = *SocialAPIManager::Instance(rw.w.App());
    auto& host = rw.w.Host();

    using Rank = std::optional<std::int64_t>;
    // The outer optional is empty until the flow ends, the inner one when there is no rank. A
    // finished call without a rank is therefore make_optional(Rank()), not nullopt.
    std::optional<Rank> rank;
    rc.StartFlow(Into(social.GetMyRank(), rank));
    host.RunFor(0.2);
    EXPECT_EQ(rank, std::make_optional(Rank())) << "not signed in";

    rc.StartFlow(social.SignIn());
    host.RunFor(0.2);
    rw.fake->boards[social.androidLeaderboardId]["someone-else"] = 500;
    // The next expected value equals the one already held, so without the reset a flow that never
    // ended would pass.
    rank.reset();
    rc.StartFlow(Into(social.GetMyRank(), rank));
    host.RunFor(0.2);
    EXPECT_EQ(rank, std::make_optional(Rank())) << "absent from the board";
    rc.StartFlow(social.ReportScore(700));
    host.RunFor(0.2);
    rank.reset();
    rc.StartFlow(Into(social.GetMyRank(), rank));
    host.RunFor(0.2);
    EXPECT_EQ(rank, std::make_optional(Rank(1)));
    std::optional<engine::platform::ScoresAnswer> scores;
    rc.StartFlow(Into(social.GetScores(), scores));
    host.RunFor(0.2);
    ASSERT_TRUE(scores);
    EXPECT_TRUE(scores->ok);
    EXPECT_EQ(scores->entries.size(), 2u);

    const double start = rw.w.Now();
    bool done = false;
    // The lambda needs a name: its captures live in the closure, not in the coroutine frame, so
    // the closure must last until the flow ends.
    auto waiting = [&]() -> engine::Flow<> {
        co_await social.Wait([] { return false; });
        done = true;
    };
    rc.StartFlow(waiting());
    host.RunUntil([&] { return done; }, 10.0);
    EXPECT_NEAR(rw.w.Now() - start, social.timeLimit, 0.1);

    rc.Screen().dialog->SetDialog(static_cast<Message>(9));
    EXPECT_EQ(rc.Screen().dialog->imageUI->sprite, rc.Screen().dialog->failedToReport);
    // Rules out that the check above passed because both pictures were null.
    ASSERT_NE(rc.Screen().dialog->failedToReport, nullptr);
}

}  // namespace
}  // namespace zanbel
