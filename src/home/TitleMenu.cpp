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
#include "app/RankingDialog.h"
#include "app/SocialAPIManager.h"
#include "home/TitleController.h"
#include "items/ItemGetDate.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "app/NumberImage.h"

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
    items_.SetActiveItemIcons();
}

void TitleController::OnClickRouletteButton() {
    if (!CheckOtherOpenWindow()) return;
    gate_.Leave();
    PlayTap();
    m_.fade->FadeOutWithSceneContinueBgm(SceneNames::Roulette);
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
