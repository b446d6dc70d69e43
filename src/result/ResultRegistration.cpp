// The result screen's posting of the total score to the leaderboard.
#include "app/ConnectingManagement.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/DebugData.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "home/SocialAPIManager.h"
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

void ResultController::ShowPostingResult(bool success) {
    if (!view.dialog) return;
    if (success) {
        if (AchievementDataManager* achievements = AchievementDataManager::Instance(App()))
            achievements->CheckRegisteredRankingCount(App().Store().GetInt(AchievementSaveDataKey::RegisteredRankingCount));
        registerdRankingFlag = true;
        view.dialog->SetDialog(RankingDialog::Message::ReportedRanking);
    } else {
        // The flag stays clear, so the player may post again.
        view.dialog->SetDialog(RankingDialog::Message::FailedToReport);
    }
    view.dialog->Open();
}

engine::Flow<> ResultController::RegistrationScoreRoutine(std::int32_t score) {
    engine::Application& app = App();
    if (registerdRankingFlag) {
        if (view.dialog) {
            view.dialog->SetDialog(RankingDialog::Message::AlreadyReported);
            view.dialog->Open();
        }
        co_return;
    }
    if (const DebugData* debug = DebugData::Instance(app); debug && debug->DebugRegistRanking) {
        ShowPostingResult(true);
        co_return;
    }
    if (!Reachable(app)) {
        if (view.dialog) {
            view.dialog->SetDialog(RankingDialog::Message::NoInternet);
            view.dialog->Open();
        }
        co_return;
    }

    // Named, and at the top scope: GCC 12 mishandles temporaries inside a
    // co_await and locals of a branch that ends the coroutine.
    std::function<void(bool)> signedIn = [this](bool ok) { processSuccessFlag = ok; };
    OverlayGuard overlay(app);
    overlay.Show();
    SocialAPIManager* social = SocialAPIManager::Instance(app);
    if (social && !social->IsAuthenticated()) {
        // Each call's own answer: a flag left over from an earlier call never
        // counts for this one, and a call that ran out of time is a failure.
        processSuccessFlag = false;
        co_await social->Authenticate(signedIn);
        if (!processSuccessFlag) {
            if (view.dialog) {
                view.dialog->SetDialog(RankingDialog::Message::SignIn);
                view.dialog->Open();
            }
            overlay.Hide();
            co_return;
        }
    }
    overlay.Show();
    processSuccessFlag = false;
    std::function<void(bool)> posted = [this](bool ok) { processSuccessFlag = ok; };
    if (social) co_await social->ReportScore(score, std::move(posted));
    co_await engine::Wait::Seconds(1.0);
    ShowPostingResult(processSuccessFlag);
    overlay.Hide();
}

}  // namespace zanbel
