#include "home/TitleRanking.h"

#include <memory>
#include <optional>

#include "app/FadeManagement.h"
#include "app/RankingDialog.h"
#include "app/SocialAPIManager.h"
#include "app/SoundManager.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "home/FirstStartCloud.h"
#include "home/HomeManagers.h"
#include "home/TitleGate.h"
#include "home/TitleView.h"

namespace zanbel {

TitleRanking::TitleRanking(engine::Component& host, TitleView& view, const HomeManagers& managers, TitleGate& gate)
    : host_(host), view_(view), m_(managers), gate_(gate) {}

void TitleRanking::OnClickRankingButton() {
    // One request at a time: a second tap while one runs is refused.
    if (!gate_.MayRequest()) return;
    m_.PlayTap();
    gate_.RequestStarted();
    host_.StartFlow(ProcessShowRanking());
}

engine::Flow<> TitleRanking::ProcessShowRanking() {
    engine::Application& app = host_.App();
    SocialAPIManager* social = m_.social;
    FadeManagement* fade = m_.fade;
    SoundManager* sound = m_.sound;
    auto* reach = app.TryService<engine::platform::Reachability>();
    auto viewFailed = std::make_shared<bool>(false);
    bool failed = false;
    // The view's failure (its rows could not be loaded) may come long after
    // this flow has ended (a view that never opens ends at the call limit):
    // it says so whenever it arrives, on this screen if it is still up (this
    // part lives as long as the screen's controller), and a failed board
    // check after it leaves that message standing. Named, at the top scope:
    // GCC 12 mishandles temporaries inside a co_await.
    const engine::Ref<engine::Component> screen(&host_);
    const std::function<void(SocialAPIManager::LeaderboardStatus)> onViewStatus =
        [screen, this, viewFailed](SocialAPIManager::LeaderboardStatus status) {
            if (status != SocialAPIManager::LeaderboardStatus::InternalError) return;
            *viewFailed = true;
            if (screen) ShowRankingLoadFailed();
        };
    if (!reach || !reach->IsReachable()) {
        view_.rankingDialog->SetDialog(RankingDialog::Message::NoInternet);
        view_.rankingDialog->Open();
        gate_.RequestEnded();
        co_return;
    }
    view_.preventTouch->SetActive(true);
    co_await fade->FadeOut();
    sound->MuteBGM();
    if (!social->IsAuthenticated()) {
        auto signIn = social->SignIn();
        failed = !co_await signIn;
    }
    if (!failed) {
        social->onLeaderboardStatusChanged = onViewStatus;
        social->ShowLeaderboardUI();
        auto board = social->CheckLeaderboard();
        failed = !co_await board;
    }
    if (failed) {
        if (!*viewFailed) ShowRankingSignIn();
    } else {
        co_await engine::Wait::Seconds(0.5);
        if (!*viewFailed && zanbel::CheckFirstStartCloud(app)) ShowFirstStartCloudPopup(app);
    }
    sound->UnmuteBGM();
    co_await fade->FadeInIenumerator();
    view_.preventTouch->SetActive(false);
    gate_.RequestEnded();
}

void TitleRanking::ShowRankingSignIn() {
    view_.rankingDialog->SetDialog(RankingDialog::Message::SignIn);
    view_.rankingDialog->Open();
}

void TitleRanking::ShowRankingLoadFailed() {
    view_.rankingDialog->SetDialog(RankingDialog::Message::FailedToLoad);
    view_.rankingDialog->Open();
}

}  // namespace zanbel
