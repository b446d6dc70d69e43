/*
 * Answers the home screen's taps that lead elsewhere: into the quiz, the gallery, the prize wheel,
 * the item window and the cloud requests. The handlers that open something first ask the shared
 * gate whether they may, and a scene change marks the gate as leaving before the fade is started.
 * The sounds and the cloud work are passed on to the managers and the cloud controller.
 */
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

bool TitleController::CheckOtherOpenWindow() const { return gate_.MayOpen(covers_.Cover()); }

void TitleController::CheckLoadLoadScenes() {
    if (!CheckOtherOpenWindow()) return;
    gate_.Leave();
    m_.sound->PlaySESound(audioClips.useskill);
    view_.touchText->Play("touchedText");
    m_.fade->FadeOutWithScene(SceneNames::Quiz);
}

// Asks only whether a scene change is under way, not whether a window is open, unlike the quiz and
// wheel buttons.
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
    view_.itemWindow->OpenWindow();
}

void TitleController::ItemCloseButton() {
    view_.itemWindow->CloseWindow();
    // The choice of items may have changed in the window, so the icons are drawn anew.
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
    // No cloud controller counts as busy, so after a false answer the callers may use cloud_
    // without a null check.
    return !cloud || !gate_.MayStartCloud(covers_.CloudBlockerUp());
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
