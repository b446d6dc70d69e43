#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "common/DebugData.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "engine/ui/Image.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "home/FirstStartCloud.h"
#include "result/AchievementWindow.h"
#include "home/RankingDialog.h"
#include "home/SocialAPIManager.h"
#include "home/TitleController.h"
#include "items/ItemGetDate.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "app/NumberImage.h"

namespace zanbel {

void TitleController::PlayTap() {
    SoundManager* sound = SoundManager::Instance(App());
    SoundData* data = SoundData::Instance(App());
    if (sound && data) sound->PlaySESound(data->PersistentSes().tap);
}

void TitleController::PlayCancel() {
    SoundManager* sound = SoundManager::Instance(App());
    SoundData* data = SoundData::Instance(App());
    if (sound && data) sound->PlaySESound(data->PersistentSes().cancel);
}

bool TitleController::CheckOtherOpenWindow() const {
    auto shown = [](const engine::Node* n) { return n && n->ActiveInHierarchy(); };
    const ItemWindow* items = view.itemWindow;
    const ItemGetPopup* got = view.itemGetPopup;
    const RankingDialog* ranking = view.rankingDialog;
    const DeleteDataWindow* deletion = view.deleteDataWindow;
    const AchievementWindow* achievements = view.achievementWindow;
    const CloudWindowsController* cloud = cloud_;
    if (shown(view.optionWindow) || shown(view.resultWindow) || shown(view.appQuitWindow) ||
        shown(view.creditMainWindow) || (achievements && achievements->IsOpen()) || (items && items->IsOpen()) ||
        (got && got->IsOpen()) || (ranking && ranking->IsOpen()) ||
        (cloud && (shown(cloud->view.cloudSaveWindow) || shown(cloud->view.cloudLoadWindow) ||
                   shown(cloud->view.initCloudDataPopup))))
        return false;
    // The message dialog, the deletion window and a running request also
    // cover the menu: a tap through them must not start anything.
    if (shown(view.dialogWindow) || (deletion && deletion->IsOpen()) || shown(view.preventTouch) || requestRunning_ ||
        (cloud && (shown(cloud->view.dialogWindow) || shown(cloud->view.preventTouch))))
        return false;
    return touchjudge == "true" && !leaving_;
}

void TitleController::CheckLoadLoadScenes() {
    if (!CheckOtherOpenWindow()) return;
    leaving_ = true;
    engine::Application& app = App();
    if (SoundManager* sound = SoundManager::Instance(app)) sound->PlaySESound(audioClips.useskill);
    if (view.touchText) view.touchText->Play("touchedText");
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Quiz);
}

void TitleController::GoToIllustrationScene() {
    engine::Application& app = App();
    PlayTap();
    // The gallery comes with its own screen; without it the button stays quiet.
    if (leaving_ || !app.Scenes().IsRegistered(SceneNames::Illustration)) return;
    leaving_ = true;
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Illustration);
}

void TitleController::ItemButton() {
    if (!CheckOtherOpenWindow()) return;
    if (ItemWindow* window = view.itemWindow) window->OpenWindow();
}

void TitleController::ItemCloseButton() {
    if (ItemWindow* window = view.itemWindow) window->CloseWindow();
    SetActiveItemIcons();
}

void TitleController::OnClickRouletteButton() {
    if (!CheckOtherOpenWindow()) return;
    leaving_ = true;
    PlayTap();
    if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeOutWithSceneContinueBgm(SceneNames::Roulette);
}

void TitleController::SetRouletteButton() {
    const DebugData* debug = DebugData::Instance(App());
    DayOfWeekDebug(debug && debug->WeekdayOverride >= 0 ? debug->WeekdayOverride : App().GetClock().Now().Weekday());
}

void TitleController::DayOfWeekDebug(int dayOfWeek) {
    engine::Animator* animator = view.rouletteAnimator;
    if (!animator) return;
    ItemGetDate dates(App());
    if (dates.IsItemGetToday(ItemGetDate::Type::Premium)) {
        animator->Play("Disabled");
        return;
    }
    // Friday, Saturday and Sunday offer the second spin.
    const bool weekend = dayOfWeek == 5 || dayOfWeek == 6 || dayOfWeek == 0;
    animator->Play(weekend ? "Weekend" : "Highlighted");
}

void TitleController::SetActiveItemIcons() {
    for (std::size_t i = 0; i < view.itemIcons.size(); ++i)
        if (engine::Node* icon = view.itemIcons[i]) icon->SetActive(false);
    ItemData* items = ItemData::Instance(App());
    if (!items) return;
    if (!items->decreaseDifficultyIcon) items->LoadIcons(App().Res());
    const std::shared_ptr<engine::Texture> pictures[3] = {items->decreaseDifficultyIcon, items->decreaseChoicesIcon,
                                                          items->slowTimeSpeedIcon};
    for (ItemData::ItemType type : items->GetActiveItemList()) {
        const int index = static_cast<int>(type);
        // The stronger kinds have no icon here.
        if (index < 0 || index > 2 || static_cast<std::size_t>(index) >= view.itemIcons.size()) continue;
        engine::Node* icon = view.itemIcons[static_cast<std::size_t>(index)];
        if (!icon) continue;
        icon->SetActive(true);
        if (engine::Node* picture = icon->Child("Picture"))
            if (auto* img = picture->GetComponent<engine::Image>()) img->sprite = pictures[index];
    }
}

void TitleController::OnClickSNSShare() {
    engine::Application& app = App();
    ItemGetDate dates(app);
    if (dates.IsItemGetToday(ItemGetDate::Type::SNSShare)) return;
    ItemData* items = ItemData::Instance(app);
    if (!items) return;
    const ItemData::ItemType type = items->IncreasePocessingItemByRandom();
    dates.UpdateItemGetDate(ItemGetDate::Type::SNSShare);
    // The popup waits for the record window to close.
    afterCloseResultWindow = [this, type] { StartFlow(StartOpenItemGetPopup(type)); };
}

engine::Flow<> TitleController::StartOpenItemGetPopup(ItemData::ItemType type) {
    co_await engine::Wait::Seconds(itemGetDelay);
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(audioClips.useskill);
    if (ItemGetPopup* popup = view.itemGetPopup) {
        popup->SetIcon(type);
        if (NumberImage* number = popup->_numberRemaining) number->SetNumber(1);
        popup->OpenPopUp();
    }
    if (ItemWindow* window = view.itemWindow) window->SetItemProperty();
}

void TitleController::OnClickRankingButton() {
    // One request at a time: a second tap while one runs is refused.
    if (requestRunning_ || leaving_ || !setUp_) return;
    PlayTap();
    requestRunning_ = true;
    StartFlow(ProcessShowRanking());
}

engine::Flow<> TitleController::ProcessShowRanking() {
    engine::Application& app = App();
    SocialAPIManager* social = SocialAPIManager::Instance(app);
    FadeManagement* fade = FadeManagement::Instance(app);
    SoundManager* sound = SoundManager::Instance(app);
    auto* reach = app.TryService<engine::platform::Reachability>();
    auto signedIn = std::make_shared<std::optional<bool>>();
    auto valid = std::make_shared<std::optional<bool>>();
    auto viewFailed = std::make_shared<bool>(false);
    bool failed = false;
    // Named, at the top scope: GCC 12 mishandles temporaries inside a co_await.
    const std::function<void(bool)> onSignIn = [signedIn](bool ok) { *signedIn = ok; };
    const std::function<void(bool)> onBoard = [valid](bool ok) { *valid = ok; };
    // The view's failure may come long after this flow has ended (a view that
    // never opens ends at the call limit): it shows the sign-in message
    // whenever it arrives, on this screen if it is still up.
    const engine::Ref<TitleController> self(this);
    const std::function<void(SocialAPIManager::LeaderboardStatus)> onViewStatus =
        [self, viewFailed](SocialAPIManager::LeaderboardStatus status) {
            if (status != SocialAPIManager::LeaderboardStatus::InternalError) return;
            *viewFailed = true;
            if (TitleController* title = self) title->ShowRankingSignIn();
        };
    if (!reach || !reach->IsReachable() || !social) {
        if (RankingDialog* d = view.rankingDialog) {
            d->SetDialog(RankingDialog::Message::NoInternet);
            d->Open();
        }
        requestRunning_ = false;
        co_return;
    }
    if (view.preventTouch) view.preventTouch->SetActive(true);
    if (fade) co_await fade->FadeOut();
    if (sound) sound->MuteBGM();
    if (!social->IsAuthenticated()) {
        co_await social->Authenticate(onSignIn);
        failed = !signedIn->value_or(false);
    }
    if (!failed) {
        social->onLeaderboardStatusChanged = onViewStatus;
        social->ShowLeaderboardUI();
        co_await social->CheckLeaderboardProcess(onBoard);
        failed = !valid->value_or(false);
    }
    if (failed) {
        ShowRankingSignIn();
    } else {
        co_await engine::Wait::Seconds(0.5);
        if (!*viewFailed && zanbel::CheckFirstStartCloud(app)) ShowFirstStartCloudPopup(app);
    }
    if (sound) sound->UnmuteBGM();
    if (fade) co_await fade->FadeInIenumerator();
    if (view.preventTouch) view.preventTouch->SetActive(false);
    requestRunning_ = false;
}

void TitleController::ShowRankingSignIn() {
    if (RankingDialog* d = view.rankingDialog) {
        d->SetDialog(RankingDialog::Message::SignIn);
        d->Open();
    }
}

bool TitleController::CloudBusy() const {
    const CloudWindowsController* cloud = cloud_;
    return !cloud || requestRunning_ || leaving_ || !setUp_ || (cloud->view.preventTouch && cloud->view.preventTouch->ActiveInHierarchy());
}

// One request at a time: the cloud flows show their blocker while they run,
// and a tap that arrives meanwhile is refused here as well.
void TitleController::PlayDataBackupButton() {
    if (CloudBusy()) return;
    cloud_->PlayDataBackupButton();
}

void TitleController::PlayDataTransferButton() {
    if (CloudBusy()) return;
    cloud_->PlayDataTransferButton();
}

}  // namespace zanbel
