/*
 * Checks how the client's version is weighed against the one from the remote settings, first as a
 * plain comparison and then through a running fetch. The Checker fixture puts a fake settings
 * service and a switchable network state into a small world and adds the UpdateChecker to it. A
 * test sets the fake's answer or mode, starts GetRemoteConfig as a flow and steps the world,
 * because the result reaches the callback only as frames pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../GameTestWorld.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteSettings.h"
#include "home/UpdateChecker.h"

namespace zanbel {
namespace {

using State = UpdateChecker::RemoteConfigState;

TEST(UpdateCheck, VersionsCompareByNumbersAndAnythingElseIsNoConfigData) {
    struct Case {
        const char* client;
        const char* server;
        State state;
    };
    // Parts are compared as numbers, so 1.10.0 is newer than 1.4.0. A part that is absent ranks
    // below a zero: 1.2.0 is news to a client at 1.2, while 1.4 is not news to one at 1.4.0. Two
    // to four parts are accepted; an empty part, a sign, a trailing space or an empty client
    // version gives noConfigData.
    const Case cases[] = {
        {"1.4.0", "1.4.1", State::hasNewVersion},   {"1.4.0", "1.4", State::noNewVerion},
        {"1.4.0", "1.10.0", State::hasNewVersion},  {"1.4.0", "1.4.0", State::noNewVerion},
        {"1.2", "1.2.0", State::hasNewVersion},     {"2.0.0.1", "2.0.0", State::noNewVerion},
        {"1.4.0", "", State::noConfigData},         {"1.4.0", "1..2", State::noConfigData},
        {"1.4.0", "-1.0", State::noConfigData},     {"1.4.0", "1", State::noConfigData},
        {"1.4.0", "1.2.3.4.5", State::noConfigData}, {"1.4.0", "1.4.1 ", State::noConfigData},
        {"", "1.4.1", State::noConfigData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateChecker::Compare(c.client, c.server), c.state) << c.client << " vs " << c.server;
}

struct Checker {
    // The lambda is called on the spot, since the options must be complete when the world is
    // built. This version text is the client side of the comparisons below.
    testing::GameTestWorld world{[] {
        testing::GameTestWorld::Options o;
        o.versionText = "1.4.0";
        return o;
    }()};
    engine::platform::FakeRemoteSettings* fake = nullptr;
    UpdateChecker* checker = nullptr;
    bool online = true;
    Checker() {
        auto& app = world.App();
        engine::platform::PlatformCalls::Of(app);
        app.ProvideService(std::make_unique<engine::platform::Reachability>([this] { return online; }));
        auto backend = std::make_unique<engine::platform::FakeRemoteSettings>();
        fake = backend.get();
        app.ProvideService(std::make_unique<engine::platform::RemoteSettings>(app, std::move(backend)));
        // Added last, so the services it asks are already in place.
        checker = &world.Add<UpdateChecker>();
    }
};

TEST(UpdateCheck, ARemoteAnswerIsComparedAndAServiceThatNeverAnswersEndsAsNoConfigData) {
    Checker c;
    c.fake->answer.origin = engine::platform::ConfigOrigin::Remote;
    c.fake->answer.values["version"] = "1.4.1";
    // Stays empty until the callback runs. An empty optional equals no state, so the comparisons
    // below also prove that an answer came.
    std::optional<State> heard;
    c.checker->StartFlow(c.checker->GetRemoteConfig([&](State s) { heard = s; }));
    c.world.Step(3);
    EXPECT_EQ(heard, State::hasNewVersion);
    EXPECT_FALSE(c.checker->isProcessiong);

    // A cached answer is not news.
    c.fake->answer.origin = engine::platform::ConfigOrigin::Cached;
    // Cleared so that the state from the last request cannot pass for this one's.
    heard.reset();
    c.checker->StartFlow(c.checker->GetRemoteConfig([&](State s) { heard = s; }));
    c.world.Step(3);
    EXPECT_EQ(heard, State::noConfigData);

    c.fake->mode = engine::platform::CallMode::Never;
    heard.reset();
    c.checker->StartFlow(c.checker->GetRemoteConfig([&](State s) { heard = s; }));
    // After 300 steps nothing may have been reported; after 360 more, 660 in all, the limit must
    // have struck. It may lie anywhere in between.
    c.world.Step(60 * 5);
    EXPECT_FALSE(heard.has_value());
    c.world.Step(60 * 6);
    EXPECT_EQ(heard, State::noConfigData) << "the time limit ends the wait";
}

// Offline there are no remote settings, whatever the service would answer:
// the check ends as a failed fetch does, without asking.
TEST(UpdateCheck, OfflineTheCheckEndsAsNoConfigDataWithoutAFetch) {
    Checker c;
    c.online = false;
    c.fake->answer.origin = engine::platform::ConfigOrigin::Remote;
    c.fake->answer.values["version"] = "1.4.1";
    std::optional<State> heard;
    c.checker->StartFlow(c.checker->GetRemoteConfig([&](State s) { heard = s; }));
    c.world.Step(3);
    EXPECT_EQ(heard, State::noConfigData);
    EXPECT_EQ(c.fake->fetches, 0);
    EXPECT_FALSE(c.checker->isProcessiong);
}

TEST(UpdateCheck, AnAnswerAfterTheAskerIsGoneReachesNobody) {
    Checker c;
    c.fake->mode = engine::platform::CallMode::Never;
    int calls = 0;
    {
        // Serves only as a sign of life for whoever asked. The checker must not keep it alive
        // itself, or the callback would still be called after this block ends.
        auto asker = std::make_shared<int>(0);
        c.checker->StartFlow(c.checker->GetRemoteConfig([&](State) { ++calls; }, asker));
        c.world.Step(2);
    }  // the screen that asked is gone
    engine::platform::RemoteSettingsAnswer late;
    late.origin = engine::platform::ConfigOrigin::Remote;
    late.values["version"] = "9.0";
    // The fake keeps the callbacks it has not answered; calling the last one by hand delivers the
    // reply after the asker is gone.
    c.fake->held.back()(late);
    c.world.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(c.checker->isProcessiong);
    // Only the callback is dropped. The late answer is still compared, 9.0 against 1.4.0, and kept
    // in the checker, and the request counts as finished.
    EXPECT_EQ(c.checker->remoteConfigState, State::hasNewVersion);
}

}  // namespace
}  // namespace zanbel
