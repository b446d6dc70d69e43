#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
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

    // Settings of the screen.
    float dontTouchDuration = 0.5f;
    float itemGetDelay = 0.5f;
    int maxWidth = 1080;
    int maxHeight = 1920;
    std::vector<std::string> bgmClips = {"Sounds/BGM/TitleBGM1", "Sounds/BGM/TitleBGM2", "Sounds/BGM/TitleBGM3"};
    struct AudioClips {
        ClipPtr useskill, useItem;
    } audioClips;
    static constexpr int TotalScoreDigit = 10000000;
    static constexpr int AchievementRankDigit = 10;
    static constexpr float DropList_BoxSize = 200.0f;

    // "false" until the touch lock after the set-up has passed.
    std::string touchjudge = "false";
    ClipPtr currentBGM;
    std::string currentBGMName;
    std::function<void()> afterCloseResultWindow;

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
    void ChangeNumberImageProcess();
    void UpdateResultWindow();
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
    void OnClickRankingButton();
    // The game service's leaderboard view over the game: makes sure the
    // player is signed in and the board answers, with the screen faded out
    // meanwhile; once the fade-out has begun the screen always fades back in.
    engine::Flow<> ProcessShowRanking();
    // The ranking dialog with the sign-in message, open.
    void ShowRankingSignIn();
    void PlayDataBackupButton();
    void PlayDataTransferButton();
    void SetRouletteButton();
    void DayOfWeekDebug(int dayOfWeek);
    void SetActiveItemIcons();
    void OnClickSNSShare();
    engine::Flow<> StartOpenItemGetPopup(ItemData::ItemType type);

    // Windows (TitleWindows.cpp).
    void ShowResultWindow();
    void CloseResultWindow();
    void ChangeTitleName(int value);
    void SetDropBox();
    void OpenOptionWindow();
    void CloseOptionWindow();
    void OnBGM();
    void OffBGM();
    void OnSE();
    void OffSE();
    void CheckPlaySounds();
    void OnBGMVolume(float value);
    void OnSEVolume(float value);
    void OnLargeText(bool on);
    void OnFurigana(bool on);
    void CreditButton();
    void CreditWebButton();
    void CreditCloseButton();
    void OnClickDeleteButton();
    void ReturnGame();
    void AppQuit();

    // Dialogs and services for the other flows (TitleDialogs.cpp).
    void ShowCloudDialog(const std::string& dialogObjectName, const std::string& buttonObjectName);
    void ShowCloudDialogServerFailure();
    void ShowCloudDialogDataNotFound();
    void ShowDialogUpdateFound();
    void CloseCloudDialogWIndow();
    void OnClickCloudDialogOkButton();
    void OnClickDialogCloseButton();
    void OnClickDialogOpenUpdatePageButton();
    engine::Flow<> showToastCOR(engine::Image* image, engine::Image* plate, float duration);
    void ShowToastSave();
    void ShowToastLoad();
    // A toast with these words (feedback for a share tap).
    void ShowToastMessage(const std::string& words);
    engine::Flow<> ProcessCheckUpdate();
    // The storage problems the store has for the player, one dialog each,
    // shown before the update notice and the first-start offer; later ones
    // (a save that failed) as soon as no other window is up.
    engine::Flow<> ShowStorageNotices();
    void ShowNextStorageNotice();
    // The cloud copy's preview for the set-up: true when a copy exists.
    engine::Flow<bool> FetchCloudPreview();
    // The first-start offer of a cloud copy.
    engine::Flow<bool> CheckFirstStartCloud();
    bool DeleteData(int type);

    // For tests and scripts.
    bool IsSetUp() const { return setUp_; }
    int CreditLoadAttempts() const { return creditAttempts_; }
    bool RequestRunning() const { return requestRunning_; }
    bool RankingInProgress() const { return requestRunning_; }
    CloudWindowsController* Cloud() const { return cloud_.Get(); }

private:
    void PlayTap();
    void PlayCancel();
    void ShowSoundSwitches(bool bgmOn, bool seOn);
    void RefreshAfterRestore();
    bool CloudBusy() const;
    void OpenCredits();

    bool setUp_ = false;
    bool startUpOver_ = false;
    std::vector<engine::StorageNotice> storageNotices_;
    bool leaving_ = false;
    bool requestRunning_ = false;
    int creditAttempts_ = 0;
    bool creditWanted_ = false;
    // The frame the credits closed in: the back key that closed them does
    // not also ask to quit.
    std::uint64_t creditClosedFrame_ = 0;
    // Whether the title list was open in the frame before: the back key that
    // folds it does not also ask to quit.
    bool dropdownWasOpen_ = false;
    int previousTitleValue_ = 0;
    bool settingDropdown_ = false;
    SNSShare* share_ = nullptr;
    ResultDropdown* dropdownFiller_ = nullptr;
    engine::FlowHandle toastFlow_;
    engine::Ref<CloudWindowsController> cloud_;
    engine::Ref<AchievementController> achievements_;
};

}  // namespace zanbel
