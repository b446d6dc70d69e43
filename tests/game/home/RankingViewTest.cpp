// The ranking button's flow on the real title screen with a fake game
// service: every outcome ends with the screen uncovered and the music on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../app/PersistentWorld.h"
#include "common/SceneNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Node.h"
#include "app/RankingDialog.h"
#include "home/TitleController.h"

namespace zanbel::testing {
namespace {

using engine::platform::CallMode;

struct TitleWorld {
    PersistentWorld w{PersistentWorld::Start::Game};
    bool online = true;
    engine::platform::FakeGameService* fake = nullptr;

    TitleWorld() {
        auto& app = w.App();
        engine::platform::PlatformCalls::Of(app);
        app.ProvideService(std::make_unique<engine::platform::Reachability>([this] { return online; }));
        auto backend = std::make_unique<engine::platform::FakeGameService>();
        fake = backend.get();
        app.ProvideService(std::make_unique<engine::platform::GameService>(app, std::move(backend)));
        // Past the first start: the home screen does not sign in by itself.
        app.Store().SetInt("Init", 1);
        w.Host().RunFor(1.0);
    }
    TitleController& Title() {
        return *w.App().Scenes().GetScene(SceneNames::Title)->Root().GetComponent<TitleController>();
    }
    RankingDialog& Dialog() { return *Title().Screen().rankingDialog; }
    bool BgmMuted() { return w.Sound().audioSourceBGM->Mute(); }
    // The fake service opens no overlay; it records the call.
    bool ViewAsked() {
        for (const auto& call : fake->calls)
            if (call.rfind("view ", 0) == 0) return true;
        return false;
    }
};

// A view that fails to load, or never opens and ends at the call limit long
// after the flow, says the ranking could not be loaded.
TEST(RankingView, EveryOutcomeEndsUncoveredWithTheMusicOnAndTheRightDialog) {
    struct Case {
        const char* name;
        bool online;
        CallMode signIn, load, view;
        bool dialog;  // a dialog is open at the end
        RankingDialog::Message message;
        bool viewAsked;
    };
    const CallMode N = CallMode::Normal;
    const Case cases[] = {
        {"signed in, the board answers", true, N, N, N, false, {}, true},
        {"sign-in refused", true, CallMode::Fail, N, N, true, RankingDialog::Message::SignIn, false},
        {"the board is not valid", true, N, CallMode::Fail, N, true, RankingDialog::Message::SignIn, true},
        {"the sign-in never answers", true, CallMode::Never, N, N, true, RankingDialog::Message::SignIn, false},
        {"the board never answers", true, N, CallMode::Never, N, true, RankingDialog::Message::SignIn, true},
        {"the view fails", true, N, N, CallMode::Fail, true, RankingDialog::Message::FailedToLoad, true},
        {"the view never opens", true, N, N, CallMode::Never, true, RankingDialog::Message::FailedToLoad, true},
        {"the view and the board fail", true, N, CallMode::Fail, CallMode::Fail, true,
         RankingDialog::Message::FailedToLoad, true},
        {"offline", false, N, N, N, true, RankingDialog::Message::NoInternet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleWorld t;
        t.online = c.online;
        t.fake->Set("sign-in", c.signIn);
        t.fake->Set("load", c.load);
        t.fake->Set("view", c.view);
        const float master = t.w.Master();
        ASSERT_EQ(t.w.Host().TapNode("Canvas/Content/MenuTop/RankingButton"), engine::HeadlessHost::TapResult::Tapped);
        bool covered = false;
        // The platform call limit (10 s) plus both fades bound the whole flow.
        const bool ended = t.w.Host().RunUntil(
            [&] {
                covered = covered || t.w.Fade().IsCovering();
                return !t.Title().RankingInProgress();
            },
            15.0);
        ASSERT_TRUE(ended);
        // Past the call limit of a view that never opened.
        t.w.Host().RunFor(10.5);
        EXPECT_EQ(covered, c.online) << "the screen fades only when there is a connection";
        EXPECT_FALSE(t.w.Fade().IsCovering());
        EXPECT_FALSE(t.BgmMuted());
        EXPECT_FLOAT_EQ(t.w.Master(), master);
        EXPECT_EQ(t.Dialog().IsOpen(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(t.Dialog().Shown(), c.message);
        }
        EXPECT_EQ(t.ViewAsked(), c.viewAsked);
    }
}

TEST(RankingView, ASecondTapWhileTheFlowRunsStartsNoSecondFlow) {
    TitleWorld t;
    t.fake->Set("sign-in", CallMode::Never);
    t.w.Host().TapNode("Canvas/Content/MenuTop/RankingButton");
    t.w.Host().RunFor(1.5);
    const auto before = t.fake->calls.size();
    // The fade canvas takes this tap; calling the handler directly stands for
    // a tap that slips through.
    t.Title().OnClickRankingButton();
    t.w.Host().RunFor(1.5);
    EXPECT_EQ(t.fake->calls.size(), before);
}

}  // namespace
}  // namespace zanbel::testing
