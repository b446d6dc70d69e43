#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "home/HomeManagers.h"
#include "home/TitleGate.h"
#include "home/TitleItems.h"
#include "home/TitleMessages.h"
#include "home/TitleRanking.h"
#include "home/TitleRecord.h"
#include "home/TitleSettings.h"
#include "home/TitleView.h"
#include "items/ItemData.h"

namespace engine {
class AudioClip;
class Image;
class Texture;
}  // namespace engine

namespace zanbel {

class AchievementController;
class CloudWindowsController;
class SNSShare;
class ResultDropdown;

// The home screen. It arrives under the black overlay, sets up every stored
// value (the start-up flow), then uncovers the screen, starts its music and
// locks taps for a moment so a tap meant for the previous screen does not
// start anything. It hosts the menu windows and the dialog, toast and
// blocker that the cloud, ranking, update and deletion flows use.
//
// The code is split by concern: TitleController.cpp (start-up and data
// set-up), TitleMenu.cpp (the menu buttons), TitleWindows.cpp (settings,
// record, credits, quit) and TitleDialogs.cpp (dialog, toast, cloud, ranking,
// update and deletion).
class TitleController : public engine::Component, public engine::ViewOwner {
public:
    using View = TitleView;
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    TitleView view;
    const engine::View& GetView() const override { return view; }

    static constexpr float dontTouchDuration = 0.5f;
    static constexpr float itemGetDelay = TitleItems::kItemGetDelay;
    static constexpr int maxWidth = 1080;
    static constexpr int maxHeight = 1920;
    static constexpr int TotalScoreDigit = TitleRecord::kTotalScoreDigit;
    static constexpr int AchievementRankDigit = TitleRecord::kAchievementRankDigit;
    static constexpr float DropList_BoxSize = TitleRecord::kDropListBoxSize;
    // The title piece of this visit (bgmClips[bgmIndex] at the set-up).
    const std::string& currentBGMName = currentBGMName_;

    void OnViewBuilt();
    void Start() override;
    void Update() override;
    // Whether a window or cover drawn above the quit window is shown.
    bool QuitWindowCovered() const;

    // Start-up (TitleController.cpp).
    engine::Flow<> StartUp();
    engine::Flow<> DataSetup();
    void RepairError1();
    engine::Flow<> WaitTouchScreen();
    void ChangeNumberImageProcess() { record_.ChangeNumberImageProcess(); }
    void UpdateResultWindow() { record_.UpdateResultWindow(); }
    // The largest rendering resolution for a screen of w × h.
    struct Resolution {
        int width, height;
        bool capped;
    };
    static Resolution CapResolution(int w, int h, int maxW, int maxH);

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
    // The cloud copy's preview for the set-up: true when a copy exists.
    engine::Flow<bool> FetchCloudPreview();
    // The first-start offer of a cloud copy.
    engine::Flow<bool> CheckFirstStartCloud();
    bool DeleteData(int type);

    // For tests and scripts.
    bool IsSetUp() const { return gate_.IsSetUp(); }
    int CreditLoadAttempts() const { return settings_.CreditLoadAttempts(); }
    bool RequestRunning() const { return gate_.RequestRunning(); }
    bool RankingInProgress() const { return gate_.RequestRunning(); }
    CloudWindowsController* Cloud() const { return cloud_.Get(); }

private:
    // What is up on the screen, for the gate.
    TitleCover Cover() const;
    void PlayTap();
    void PlayCancel();
    void RefreshAfterRestore();
    bool CloudBusy() const;

    const std::vector<std::string> bgmClips = {"Sounds/BGM/TitleBGM1", "Sounds/BGM/TitleBGM2",
                                               "Sounds/BGM/TitleBGM3"};
    struct AudioClips {
        ClipPtr useskill, useItem;
    } audioClips;
    std::string currentBGMName_;
    HomeManagers m_;
    TitleGate gate_;
    bool startUpOver_ = false;
    // Whether the title list was open in the frame before: the back key that
    // folds it does not also ask to quit.
    bool dropdownWasOpen_ = false;
    SNSShare* share_ = nullptr;
    engine::Ref<CloudWindowsController> cloud_;
    engine::Ref<AchievementController> achievements_;
    TitleSettings settings_{*this, view, m_, [this] { return CheckOtherOpenWindow(); }};
    TitleMessages messages_{*this, view, m_, [this] { CloseCloudDialogWIndow(); }, [this] {
        return gate_.MayShowNotice(QuitWindowCovered(), view.appQuitWindow->ActiveInHierarchy());
    }};
    TitleRanking ranking_{*this, view, m_, gate_};
    TitleRecord record_{*this, view, m_, [this] { return CheckOtherOpenWindow(); }};
    TitleItems items_{*this, view, m_, [this](std::function<void()> then) { record_.AfterClose(std::move(then)); }};
};

}  // namespace zanbel
