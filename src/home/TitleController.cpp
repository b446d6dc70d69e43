#include "home/TitleController.h"

#include <algorithm>
#include <cmath>

#include "app/FadeManagement.h"
#include "app/SNSShare.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "debug/DebugData.h"
#include "engine/audio/ClipCache.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "home/FirstStartCloud.h"
#include "result/AchievementController.h"
#include "result/AchievementWindow.h"
#include "home/RankingDialog.h"
#include "home/SaveDataInitialize.h"
#include "home/SocialAPIManager.h"
#include "home/VolumeSlider.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImages.h"
#include "result/ResultDropdown.h"
#include "result/TitleName.h"
#include "app/SoundData.h"

namespace zanbel {
namespace {

// Kept for the whole run of the application (one per application, so each
// test world starts from the first piece): which title piece plays next.
struct TitleRunState : engine::Service {
    std::size_t bgmIndex = 0;
};

TitleRunState& RunState(engine::Application& app) {
    if (auto* s = app.TryService<TitleRunState>()) return *s;
    return app.ProvideService(std::make_unique<TitleRunState>());
}

// Seconds the first-start sign-in may take before it counts as failed, so a
// service that never answers cannot keep the screen black.
constexpr double kSignInLimit = 10.0;

}  // namespace

TitleController::Resolution TitleController::CapResolution(int w, int h, int maxW, int maxH) {
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0) return {w, h, false};
    const double scale = std::max(static_cast<double>(w) / maxW, static_cast<double>(h) / maxH);
    if (scale <= 1.0) return {w, h, false};
    return {static_cast<int>(std::ceil(w / scale)), static_cast<int>(std::ceil(h / scale)), true};
}

void TitleController::OnViewBuilt() {
    auto click = [](engine::Handle<engine::Button>& b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    click(view.start, [this] { CheckLoadLoadScenes(); });
    click(view.recordButton, [this] { ShowResultWindow(); });
    click(view.resultClose, [this] { CloseResultWindow(); });
    click(view.achievementButton, [this] { ShowAchievementWindow(); });
    click(view.illustrationButton, [this] { GoToIllustrationScene(); });
    click(view.itemButton, [this] { ItemButton(); });
    click(view.itemCloseButton, [this] { ItemCloseButton(); });
    click(view.itemGetClose, [this] {
        if (view.itemGetPopup) view.itemGetPopup->ClosePopup(true);
    });
    click(view.rouletteButton, [this] { OnClickRouletteButton(); });
    click(view.rankingButton, [this] { OnClickRankingButton(); });
    click(view.backupButton, [this] { PlayDataBackupButton(); });
    click(view.restoreButton, [this] { PlayDataTransferButton(); });
    click(view.optionButton, [this] { OpenOptionWindow(); });
    click(view.optionClose, [this] { CloseOptionWindow(); });
    click(view.bgmOn, [this] { OnBGM(); });
    click(view.bgmOff, [this] { OffBGM(); });
    click(view.seOn, [this] { OnSE(); });
    click(view.seOff, [this] { OffSE(); });
    click(view.deleteButton, [this] { OnClickDeleteButton(); });
    click(view.creditButton, [this] { CreditButton(); });
    click(view.creditWeb, [this] { CreditWebButton(); });
    click(view.creditClose, [this] { CreditCloseButton(); });
    click(view.quitNo, [this] { ReturnGame(); });
    click(view.quitYes, [this] { AppQuit(); });
    click(view.dialogOk, [this] { OnClickCloudDialogOkButton(); });
    click(view.updateClose, [this] { OnClickDialogCloseButton(); });
    click(view.updateOpen, [this] { OnClickDialogOpenUpdatePageButton(); });
    click(view.shareLine, [this] {
        if (share_) share_->Share_Line(view.titleDropdown.Get());
    });
    click(view.shareTwitter, [this] {
        if (share_) share_->Share_Twitter(view.titleDropdown.Get());
    });
    click(view.shareInstagram, [this] {
        if (share_) share_->Share_Instagram();
    });
    if (view.titleDropdown) {
        view.titleDropdown->onValueChanged.AddListener([this](int v) { ChangeTitleName(v); });

    }
    if (view.bgmVolume) view.bgmVolume->onValueChanged.AddListener([this](float v) { OnBGMVolume(v); });
    if (view.seVolume) view.seVolume->onValueChanged.AddListener([this](float v) { OnSEVolume(v); });
    if (view.largeText) view.largeText->onValueChanged.AddListener([this](bool on) { OnLargeText(on); });
    if (view.furigana) view.furigana->onValueChanged.AddListener([this](bool on) { OnFurigana(on); });
    achievements_ = &GetNode().AddComponent<AchievementController>();
    if (view.achievementWindow) view.achievementWindow->controller = achievements_.Get();
    // The cloud backup's windows, above the screen's own.
    CloudWindowsController& cloud = CloudWindowsController::AddTo(GetNode());
    cloud.hostDataSetup = [this] { return DataSetup(); };
    cloud.refreshHost = [this] { RefreshAfterRestore(); };
    cloud.titleCaption = [this] { return view.titleCaption ? view.titleCaption->text : std::string(); };
    cloud_ = &cloud;
    if (view.deleteDataWindow && view.deleteDataWindow->popup)
        view.deleteDataWindow->popup->deleter = [this](DeleteDataWindow::DeleteType t) {
            return DeleteData(static_cast<int>(t));
        };
    share_ = &GetNode().AddComponent<SNSShare>();
    share_->onShareFinished = [this](bool shared) {
        ShowToastMessage(shared ? "シェアの画面を開きました" : "シェアできませんでした");
    };
    dropdownFiller_ = &GetNode().AddComponent<ResultDropdown>();
}

void TitleController::Start() {
    engine::Application& app = App();
    auto* clips = app.TryService<engine::ClipCache>();
    if (clips) {
        audioClips.useskill = clips->Load("Sounds/SE/UseSkill");
        audioClips.useItem = clips->Load("Sounds/SE/UseItem");
    }
    StartFlow(StartUp());
}

engine::Flow<> TitleController::StartUp() {
    engine::Application& app = App();
    FadeManagement* fade = FadeManagement::Instance(app);
    // The adverts are set up once per run, behind a black screen.
    auto* adverts = app.TryService<engine::platform::Adverts>();
    auto advertsReady = std::make_shared<bool>(true);
    if (adverts && adverts->initialisations == 0) {
        if (fade) fade->BlackOutInstantly();
        *advertsReady = false;
        adverts->Initialize(*this, [advertsReady](bool) { *advertsReady = true; });
    }
    // Named, at the top scope: GCC 12 mishandles temporaries inside a co_await.
    const std::function<bool()> advertsDone = [advertsReady] { return *advertsReady; };
    co_await engine::Wait::Until(advertsDone);

    if (auto* analytics = app.TryService<engine::platform::Analytics>()) analytics->LogEvent("app_open");
    if (view.versionText) view.versionText->text = "Ver. " + app.VersionText();
    if (fade) fade->BlackOutInstantly();

    RepairError1();

    // A first start signs in once; a sign-in that fails (or never answers)
    // marks the first start as settled.
    SocialAPIManager* social = SocialAPIManager::Instance(app);
    auto signedIn = std::make_shared<std::optional<bool>>();
    const bool wantsSignIn = !app.Store().HasKey(SaveDataKey::Init) && !(social && social->IsAuthenticated());
    if (wantsSignIn && social) {
        social->StartFlow(social->Authenticate([signedIn](bool ok) { *signedIn = ok; }));
    } else if (wantsSignIn) {
        *signedIn = false;
    }
    const double signInDeadline = app.GetTime().time + kSignInLimit;
    const std::function<bool()> signInOver = [wantsSignIn, signedIn, signInDeadline, &app] {
        return !wantsSignIn || signedIn->has_value() || app.GetTime().time >= signInDeadline;
    };
    co_await engine::Wait::Until(signInOver);
    if (wantsSignIn && !signedIn->value_or(false)) app.Store().SetInt(SaveDataKey::Init, 1);

    co_await DataSetup();

    if (view.screenCapture) view.screenCapture->SetActive(false);
    if (view.shareObject) view.shareObject->SetActive(true);
    AchievementDataManager* achievements = AchievementDataManager::Instance(app);
    if (achievements) achievements->SetAchievementData(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber, 1));
    if (ItemWindow* window = view.itemWindow) {
        SoundData* data = SoundData::Instance(app);
        window->Initialize(data ? data->PersistentSes().tap : nullptr, audioClips.useItem,
                           data ? data->PersistentSes().cancel : nullptr);
    }
    if (view.achievementWindow) view.achievementWindow->GetNode().SetActive(false);
    SetActiveItemIcons();
    SetRouletteButton();
    if (fade) fade->ResetFadeWindow();
    if (auto* debug = DebugData::Instance(app))
        debug->AddWeekdayListener(*this, SceneNames::Title, [this](int weekday) { DayOfWeekDebug(weekday); });
    if (view.touchText) view.touchText->Play("touchText");
    CheckPlaySounds();
    setUp_ = true;
    StartFlow(WaitTouchScreen());
    if (RankingDialog* dialog = view.rankingDialog)
        dialog->onClickOKButtonAction = [this] {
            PlayTap();
            if (view.rankingDialog) view.rankingDialog->Close();
        };

    co_await ShowStorageNotices();
    co_await ProcessCheckUpdate();
    const bool offer = co_await CheckFirstStartCloud();
    if (offer) ShowFirstStartCloudPopup(app);
    startUpOver_ = true;
}

void TitleController::RepairError1() {
    engine::PersistentStore& store = App().Store();
    using Key = AchievementSaveDataKey;
    const bool marked = store.HasKey(Key::Error1);
    const std::string mark = store.GetString(Key::Error1);
    if (store.GetInt(Key::AchievementMaxNumber) == 2 && (!marked || mark == "false")) {
        if (AchievementDataManager* a = AchievementDataManager::Instance(App())) {
            a->ResetList();
            a->ReadInformation(store.GetInt(Key::AchievementNumber));
            a->CheckContinuousCorrectAnswerCount(store.GetInt(Key::ContinuousCorrectAnswerCount));
            store.SetInt(Key::ShareCount, store.GetInt(Key::ShareCount) - 1);
            a->CheckShare();
        }
    } else if (marked && mark != "false") {
        // Any other text: the repair is settled, leave the marker alone.
        return;
    }
    store.SetString(Key::Error1, "true");
}

engine::Flow<> TitleController::DataSetup() {
    engine::Application& app = App();
    engine::PersistentStore& store = app.Store();
    TitleName* names = TitleName::Instance(app);
    if (names) names->StartDataRead();
    AchievementDataManager* achievements = AchievementDataManager::Instance(app);
    AchievementSaveDataInitialize init(store, achievements ? achievements->maxGaugeValue : 583.0f);
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
    // A stored rank beyond the shipped ones is brought back before anything reads it.
    if (achievements_) achievements_->MaxPageCheck();
    SaveDataInitialize::SaveDataInitialized(app);

    // Each visit of the screen in one run plays the next title piece.
    TitleRunState& run = RunState(app);
    if (!bgmClips.empty()) {
        if (run.bgmIndex >= bgmClips.size()) run.bgmIndex = 0;
        currentBGMName = bgmClips[run.bgmIndex];
        if (auto* clips = app.TryService<engine::ClipCache>()) currentBGM = clips->Load(currentBGMName);
        run.bgmIndex = (run.bgmIndex + 1) % bgmClips.size();
    }

    if (ItemData* items = ItemData::Instance(app)) items->Initialize();
    if (share_) {
        share_->countShare = [&app] {
            if (AchievementDataManager* a = AchievementDataManager::Instance(app)) a->CheckShare();
        };
        share_->Initialize(view.shareObject.Get(), view.screenCapture.Get(), [this] { OnClickSNSShare(); });
    }
    if (names) names->CheckTitleDatas();
    co_await FetchCloudPreview();
    ChangeNumberImageProcess();
    if (view.titleDropdown && view.titleCaption && dropdownFiller_) {
        settingDropdown_ = true;
        dropdownFiller_->SetTitleDropdownList(*view.titleDropdown, *view.titleCaption);
        settingDropdown_ = false;
        if (view.dropdownCaption) view.dropdownCaption->text = view.titleCaption->text;
        previousTitleValue_ = store.GetInt(SaveDataKey::TitleNameValue);
    }
}

engine::Flow<> TitleController::WaitTouchScreen() {
    co_await engine::Wait::Seconds(dontTouchDuration);
    touchjudge = "true";
}

void TitleController::ChangeNumberImageProcess() {
    engine::Application& app = App();
    if (NumberImages* digits = NumberImages::Instance(app)) {
        digits->SetImages();
        digits->ChangeTotalScoreImage_White1(view.totalScore.Pointers(), app.Store().GetInt(SaveDataKey::TotalScore, -1),
                                             TotalScoreDigit);
    }
    UpdateResultWindow();
}

void TitleController::UpdateResultWindow() {
    engine::Application& app = App();
    NumberImages* digits = NumberImages::Instance(app);
    if (!digits) return;
    const engine::PersistentStore& store = app.Store();
    digits->SetImages();
    digits->ChangeTotalScoreImage_White1(view.achievementRank.Pointers(),
                                         store.GetInt(AchievementSaveDataKey::AchievementMaxNumber), AchievementRankDigit);
    digits->ChangeTotalScoreImage_White1(view.totalClear.Pointers(), store.GetInt(SaveDataKey::TotalClear, -1),
                                         TotalScoreDigit);
    digits->ChangeTotalScoreImage_White1(view.totalCorrect.Pointers(),
                                         store.GetInt(SaveDataKey::TotalCorrectAnswer, -1), TotalScoreDigit);
    digits->ChangeTotalScoreImage_White1(view.recordScore.Pointers(), store.GetInt(SaveDataKey::TotalScore, -1),
                                         TotalScoreDigit);
}

namespace {

bool Up(const engine::Node* n) { return n && n->ActiveInHierarchy(); }

}  // namespace

bool TitleController::QuitWindowCovered() const {
    if (Up(view.dialogWindow) || Up(view.preventTouch)) return true;
    if (view.rankingDialog && view.rankingDialog->IsOpen()) return true;
    if (view.itemGetPopup && view.itemGetPopup->IsOpen()) return true;
    if (const CloudWindowsController* c = cloud_.Get()) {
        const CloudWindowsView& cv = c->view;
        return Up(cv.cloudSaveWindow) || Up(cv.cloudLoadWindow) || Up(cv.initCloudDataPopup) ||
               Up(cv.dialogWindow) || Up(cv.preventTouch);
    }
    return false;
}

void TitleController::Update() {
    if (startUpOver_) ShowNextStorageNotice();
    const bool dropdownOpen = view.titleDropdown && view.titleDropdown->IsExpanded();
    if (dropdownOpen) SetDropBox();
    const bool dropdownWasOpen = dropdownWasOpen_ || dropdownOpen;
    dropdownWasOpen_ = dropdownOpen;
    // The back key asks whether to quit, unless the credits are up (their
    // own close takes the key).
    if (!App().GetInput().BackPressed()) return;
    if (view.creditMainWindow && view.creditMainWindow->ActiveInHierarchy()) {
        CreditCloseButton();
        return;
    }
    if (creditClosedFrame_ == App().GetTime().frameCount) return;
    // The open title list takes the key itself and folds.
    if (dropdownWasOpen) return;
    // A window drawn above the quit window would hide it: the question could
    // not be seen, and would be waiting there once that window closed.
    if (QuitWindowCovered()) return;
    if (view.appQuitWindow) view.appQuitWindow->SetActive(true);
}

}  // namespace zanbel
