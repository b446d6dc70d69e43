// The result screen's posting of the total score to the leaderboard.
#include "app/ConnectingManagement.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/DebugData.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "app/SocialAPIManager.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/ResultController.h"

namespace zanbel {

namespace {

// Hides the connecting overlay when the posting flow ends by any way, its
// own end or being stopped with the screen, once it has been shown.
class OverlayGuard {
public:
    explicit OverlayGuard(engine::Application& app) : app_(app) {}
    ~OverlayGuard() { Hide(); }
    OverlayGuard(const OverlayGuard&) = delete;
    OverlayGuard& operator=(const OverlayGuard&) = delete;

    void Show() {
        if (ConnectingManagement* c = ConnectingManagement::Instance(app_)) {
            if (!c->IsShowingConnectingWindow()) c->ShowConnectingWindow();
            shown_ = true;
        }
    }
    void Hide() {
        if (!shown_) return;
        shown_ = false;
        if (ConnectingManagement* c = ConnectingManagement::Instance(app_)) c->EndConnectingWindow();
    }

private:
    engine::Application& app_;
    bool shown_ = false;
};

bool Reachable(engine::Application& app) {
    const auto* reach = app.TryService<engine::platform::Reachability>();
    return reach && reach->IsReachable();
}

}  // namespace

void ResultController::OnClickRegistrationButton() {
    const std::int32_t score = App().Store().GetInt(SaveDataKey::TotalScore);
    PlaySE(audioClips.tapSE);
    StartFlow(RegistrationScoreRoutine(score));
}

void ResultController::OpenDialog(RankingDialog::Message message) {
    view_.dialog->SetDialog(message);
    view_.dialog->Open();
}

void ResultController::ShowPostingResult(bool success) {
    if (success) {
        m_.achievements->CheckRegisteredRankingCount(App().Store().GetInt(AchievementSaveDataKey::RegisteredRankingCount));
        registerdRankingFlag = true;
        OpenDialog(RankingDialog::Message::ReportedRanking);
    } else {
        // The flag stays clear, so the player may post again.
        OpenDialog(RankingDialog::Message::FailedToReport);
    }
}

engine::Flow<> ResultController::RegistrationScoreRoutine(std::int32_t score) {
    engine::Application& app = App();
    if (registerdRankingFlag) {
        OpenDialog(RankingDialog::Message::AlreadyReported);
        co_return;
    }
    if (m_.debug->DebugRegistRanking) {
        ShowPostingResult(true);
        co_return;
    }
    if (!Reachable(app)) {
        OpenDialog(RankingDialog::Message::NoInternet);
        co_return;
    }

    // Each call's own answer decides: a sign-in or post that runs out of
    // time ends as a failure. Locals of a branch stay in branches that go on:
    // GCC 12 mishandles locals of a branch that ends the coroutine.
    OverlayGuard overlay(app);
    overlay.Show();
    SocialAPIManager* social = SocialAPIManager::Instance(app);
    bool signedIn = true;
    if (social && !social->IsAuthenticated()) {
        auto signIn = social->SignIn();
        signedIn = co_await signIn;
    }
    if (!signedIn) {
        OpenDialog(RankingDialog::Message::SignIn);
        overlay.Hide();
        co_return;
    }
    overlay.Show();
    bool posted = false;
    if (social) {
        auto post = social->ReportScore(score);
        posted = co_await post;
    }
    co_await engine::Wait::Seconds(1.0);
    ShowPostingResult(posted);
    overlay.Hide();
}

}  // namespace zanbel
