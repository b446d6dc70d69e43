#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "debug/DebugData.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "engine/ui/Image.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "home/FirstStartCloud.h"
#include "result/AchievementWindow.h"
#include "app/RankingDialog.h"
#include "app/SocialAPIManager.h"
#include "home/TitleController.h"
#include "items/ItemGetDate.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "result/NumberImage.h"

namespace zanbel {

void TitleController::PlayTap() { m_.PlayTap(); }

void TitleController::PlayCancel() { m_.PlayCancel(); }

TitleCover TitleController::Cover() const {
    auto shown = [](const engine::Node* n) { return n && n->ActiveInHierarchy(); };
    const ItemWindow* items = view.itemWindow;
    const ItemGetPopup* got = view.itemGetPopup;
    const RankingDialog* ranking = view.rankingDialog;
    const DeleteDataWindow* deletion = view.deleteDataWindow;
    const AchievementWindow* achievements = view.achievementWindow;
    const CloudWindowsController* cloud = cloud_;
    TitleCover cover;
    cover.menuWindow = shown(view.optionWindow) || shown(view.resultWindow) || shown(view.appQuitWindow) ||
                       shown(view.creditMainWindow) || (achievements && achievements->IsOpen()) ||
                       (items && items->IsOpen()) || (got && got->IsOpen()) || (ranking && ranking->IsOpen()) ||
                       (cloud && (shown(cloud->view.cloudSaveWindow) || shown(cloud->view.cloudLoadWindow) ||
                                  shown(cloud->view.initCloudDataPopup)));
    // The message dialog and the deletion window also cover the menu: a tap
    // through them must not start anything.
    cover.blocker = shown(view.dialogWindow) || (deletion && deletion->IsOpen()) || shown(view.preventTouch) ||
                    (cloud && (shown(cloud->view.dialogWindow) || shown(cloud->view.preventTouch)));
    return cover;
}

bool TitleController::CheckOtherOpenWindow() const { return gate_.MayOpen(Cover()); }

void TitleController::CheckLoadLoadScenes() {
    if (!CheckOtherOpenWindow()) return;
    gate_.Leave();
    m_.sound->PlaySESound(audioClips.useskill);
    view.touchText->Play("touchedText");
    m_.fade->FadeOutWithScene(SceneNames::Quiz);
}

void TitleController::GoToIllustrationScene() {
    engine::Application& app = App();
    PlayTap();
    // The gallery comes with its own screen; without it the button stays quiet.
    if (gate_.Leaving() || !app.Scenes().IsRegistered(SceneNames::Illustration)) return;
    gate_.Leave();
    m_.fade->FadeOutWithScene(SceneNames::Illustration);
}

void TitleController::ItemButton() {
    if (!CheckOtherOpenWindow()) return;
    view.itemWindow->OpenWindow();
}

void TitleController::ItemCloseButton() {
    view.itemWindow->CloseWindow();
    SetActiveItemIcons();
}

void TitleController::OnClickRouletteButton() {
    if (!CheckOtherOpenWindow()) return;
    gate_.Leave();
    PlayTap();
    m_.fade->FadeOutWithSceneContinueBgm(SceneNames::Roulette);
}

void TitleController::SetRouletteButton() {
    const DebugData& debug = *m_.debug;
    DayOfWeekDebug(debug.WeekdayOverride >= 0 ? debug.WeekdayOverride : App().GetClock().Now().Weekday());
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
    ItemData* items = m_.items;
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
    const ItemData::ItemType type = m_.items->IncreasePocessingItemByRandom();
    dates.UpdateItemGetDate(ItemGetDate::Type::SNSShare);
    // The popup waits for the record window to close.
    afterCloseResultWindow = [this, type] { StartFlow(StartOpenItemGetPopup(type)); };
}

engine::Flow<> TitleController::StartOpenItemGetPopup(ItemData::ItemType type) {
    co_await engine::Wait::Seconds(itemGetDelay);
    m_.sound->PlaySESound(audioClips.useskill);
    view.itemGetPopup->SetIcon(type);
    if (NumberImage* number = view.itemGetPopup->_numberRemaining) number->SetNumber(1);  // the popup's own part
    view.itemGetPopup->OpenPopUp();
    view.itemWindow->SetItemProperty();
}

bool TitleController::CloudBusy() const {
    const CloudWindowsController* cloud = cloud_;
    return !cloud || !gate_.MayStartCloud(cloud->view.preventTouch && cloud->view.preventTouch->ActiveInHierarchy());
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
