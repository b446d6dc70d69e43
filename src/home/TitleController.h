#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "home/HomeManagers.h"
#include "home/TitleCovers.h"
#include "home/TitleGate.h"
#include "home/TitleItems.h"
#include "home/TitleMessages.h"
#include "home/TitleRanking.h"
#include "home/TitleRecord.h"
#include "home/TitleSettings.h"
#include "home/TitleStartUp.h"
#include "home/TitleView.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace zanbel {

class AchievementController;
class CloudWindowsController;
class SNSShare;

// The home screen. Its start-up (TitleStartUp) sets up every stored value
// under the black overlay, then uncovers the screen, starts its music and
// locks taps for a moment so a tap meant for the previous screen does not
// start anything. It hosts the menu windows and the dialog, toast and
// blocker that the cloud, ranking, update and deletion flows use.
//
// The code is split by concern: TitleController.cpp (the view's wiring and
// the back key), TitleMenu.cpp (the menu buttons), TitleWindows.cpp (the
// deletion and achievements) and TitleDialogs.cpp (dialog, toast, cloud and
// deletion).
class TitleController : public engine::Component, public engine::ViewOwner {
public:
    using View = TitleView;
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    const engine::View& GetView() const override { return view_; }
    // The screen's widgets, for tests and scripts.
    const TitleView& Screen() const { return view_; }
    void BuildView(engine::Node& root) { TitleView::Build(root, view_); }

    static constexpr float dontTouchDuration = TitleStartUp::kDontTouchDuration;
    static constexpr float itemGetDelay = TitleItems::kItemGetDelay;
    static constexpr int maxWidth = 1080;
    static constexpr int maxHeight = 1920;
    static constexpr int TotalScoreDigit = TitleRecord::kTotalScoreDigit;
    static constexpr int AchievementRankDigit = TitleRecord::kAchievementRankDigit;
    static constexpr float DropList_BoxSize = TitleRecord::kDropListBoxSize;
    // The title piece of this visit (bgmClips[bgmIndex] at the set-up).
    const std::string& CurrentBGMName() const { return startUp_.CurrentBGMName(); }

    void OnViewBuilt();
    void Start() override;
    void Update() override;
    // Whether a window or cover drawn above the quit window is shown.
    bool QuitWindowCovered() const { return covers_.QuitWindowCovered(); }

    // The data set-up, run at start and again after a restore (TitleStartUp).
    engine::Flow<> DataSetup();
    void ChangeNumberImageProcess() { record_.ChangeNumberImageProcess(); }
    void UpdateResultWindow() { record_.UpdateResultWindow(); }

    // The menu (TitleMenu.cpp).
    bool CheckOtherOpenWindow() const;
    void CheckLoadLoadScenes();
    void ShowAchievementWindow();
    void GoToIllustrationScene();
    void ItemButton();
    void ItemCloseButton();
    void OnClickRouletteButton();
    // The leaderboard view over the game (TitleRanking).
    void OnClickRankingButton() { ranking_.OnClickRankingButton(); }
    void PlayDataBackupButton();
    void PlayDataTransferButton();
    // The items' icons, the prize wheel's button and the share's item (TitleItems).
    void DayOfWeekDebug(int dayOfWeek) { items_.DayOfWeekDebug(dayOfWeek); }

    // Windows (TitleWindows.cpp).
    // The record window and the title list (TitleRecord).
    void ShowResultWindow() { record_.ShowResultWindow(); }
    void CloseResultWindow() { record_.CloseResultWindow(); }
    void OnClickDeleteButton();
    // Settings, credits and quit (TitleSettings).
    void OpenOptionWindow() { settings_.OpenOptionWindow(); }
    void CloseOptionWindow() { settings_.CloseOptionWindow(); }
    void CheckPlaySounds() { settings_.CheckPlaySounds(); }
    void CreditButton() { settings_.CreditButton(); }
    void CreditCloseButton() { settings_.CreditCloseButton(); }

    // Dialogs and services for the other flows (TitleDialogs.cpp; the
    // dialog, toast and notices themselves are TitleMessages).
    void ShowCloudDialogServerFailure();
    void ShowCloudDialogDataNotFound();
    void ShowDialogUpdateFound();
    void CloseCloudDialogWIndow();
    void OnClickCloudDialogOkButton();
    void OnClickDialogCloseButton();
    void ShowToastSave();
    void ShowToastLoad();
    bool DeleteData(int type);

    // For tests and scripts.
    bool IsSetUp() const { return gate_.IsSetUp(); }
    int CreditLoadAttempts() const { return settings_.CreditLoadAttempts(); }
    bool RequestRunning() const { return gate_.RequestRunning(); }
    bool RankingInProgress() const { return gate_.RequestRunning(); }
    CloudWindowsController* Cloud() const { return cloud_.Get(); }

private:
    void PlayTap();
    void PlayCancel();
    void RefreshAfterRestore();
    bool CloudBusy() const;

    TitleView view_;
    struct AudioClips {
        ClipPtr useskill, useItem;
    } audioClips;
    HomeManagers m_;
    TitleGate gate_;
    SNSShare* share_ = nullptr;
    engine::Ref<CloudWindowsController> cloud_;
    TitleCovers covers_{view_, cloud_};
    engine::Ref<AchievementController> achievements_;
    TitleSettings settings_{*this, view_, m_, [this] { return CheckOtherOpenWindow(); }};
    TitleMessages messages_{*this, view_, m_, [this] { CloseCloudDialogWIndow(); }, [this] {
        return gate_.MayShowNotice(QuitWindowCovered(), view_.appQuitWindow->ActiveInHierarchy());
    }};
    TitleRanking ranking_{*this, view_, m_, gate_};
    TitleRecord record_{*this, view_, m_, [this] { return CheckOtherOpenWindow(); }};
    TitleItems items_{*this, view_, m_, [this](std::function<void()> then) { record_.AfterClose(std::move(then)); }};
    TitleStartUp startUp_{*this, view_, m_, {gate_, settings_, messages_, record_, items_}};
};

}  // namespace zanbel
