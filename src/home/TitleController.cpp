#include "home/TitleController.h"

#include <algorithm>
#include <cmath>

#include "app/FadeManagement.h"
#include "app/SNSShare.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "common/DebugData.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Answer.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "home/FirstStartCloud.h"
#include "result/AchievementController.h"
#include "result/AchievementWindow.h"
#include "app/RankingDialog.h"
#include "home/SaveDataInitialize.h"
#include "app/SocialAPIManager.h"
#include "home/VolumeSlider.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "app/NumberImages.h"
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
    m_ = HomeManagers::Of(App(), "TitleController");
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
        view.itemGetPopup->ClosePopup(true);
    });
    click(view.rouletteButton, [this] { OnClickRouletteButton(); });
    click(view.rankingButton, [this] { OnClickRankingButton(); });
    click(view.backupButton, [this] { PlayDataBackupButton(); });
    click(view.restoreButton, [this] { PlayDataTransferButton(); });
    click(view.optionButton, [this] { OpenOptionWindow(); });
    click(view.optionClose, [this] { CloseOptionWindow(); });
    click(view.bgmOn, [this] { settings_.OnBGM(); });
    click(view.bgmOff, [this] { settings_.OffBGM(); });
    click(view.seOn, [this] { settings_.OnSE(); });
    click(view.seOff, [this] { settings_.OffSE(); });
    click(view.deleteButton, [this] { OnClickDeleteButton(); });
    click(view.creditButton, [this] { CreditButton(); });
    click(view.creditWeb, [this] { settings_.CreditWebButton(); });
    click(view.creditClose, [this] { CreditCloseButton(); });
    click(view.quitNo, [this] { settings_.ReturnGame(); });
    click(view.quitYes, [this] { settings_.AppQuit(); });
    click(view.dialogOk, [this] { OnClickCloudDialogOkButton(); });
    click(view.updateClose, [this] { OnClickDialogCloseButton(); });
    click(view.updateOpen, [this] { messages_.OnClickDialogOpenUpdatePageButton(); });
    click(view.shareLine, [this] {
        share_->Share_Line(view.titleDropdown.Get());
    });
    click(view.shareTwitter, [this] {
        share_->Share_Twitter(view.titleDropdown.Get());
    });
    click(view.shareInstagram, [this] {
        share_->Share_Instagram();
    });
    view.titleDropdown->onValueChanged.AddListener([this](int v) { record_.ChangeTitleName(v); });
    view.bgmVolume->onValueChanged.AddListener([this](float v) { settings_.OnBGMVolume(v); });
    view.seVolume->onValueChanged.AddListener([this](float v) { settings_.OnSEVolume(v); });
    view.largeText->onValueChanged.AddListener([this](bool on) { settings_.OnLargeText(on); });
    view.furigana->onValueChanged.AddListener([this](bool on) { settings_.OnFurigana(on); });
    achievements_ = &GetNode().AddComponent<AchievementController>();
    view.achievementWindow->controller = achievements_.Get();
    // The cloud backup's windows, above the screen's own.
    CloudWindowsController& cloud = CloudWindowsController::AddTo(GetNode());
    cloud.hostDataSetup = [this] { return DataSetup(); };
    cloud.refreshHost = [this] { RefreshAfterRestore(); };
    cloud.titleCaption = [this] { return view.titleCaption->text; };
    cloud_ = &cloud;
    view.deleteDataWindow->popup->deleter = [this](DeleteDataWindow::DeleteType t) {
        return DeleteData(static_cast<int>(t));
    };
    share_ = &GetNode().AddComponent<SNSShare>();
    share_->onShareFinished = [this](bool shared) {
        messages_.ShowToastMessage(shared ? "シェアの画面を開きました" : "シェアできませんでした");
    };
    record_.SetFiller(GetNode().AddComponent<ResultDropdown>());
}

void TitleController::Start() {
    engine::Application& app = App();
    auto* clips = app.TryService<engine::ClipCache>();
    if (clips) {
        audioClips.useskill = clips->Load("Sounds/SE/UseSkill");
        audioClips.useItem = clips->Load("Sounds/SE/UseItem");
        items_.SetItemSound(audioClips.useskill);
    }
    StartFlow(StartUp());
}

engine::Flow<> TitleController::StartUp() {
    engine::Application& app = App();
    FadeManagement* fade = m_.fade;
    // The adverts are set up once per run, behind a black screen.
    auto* adverts = app.TryService<engine::platform::Adverts>();
    const bool setUpAdverts = adverts && adverts->initialisations == 0;
    if (setUpAdverts) fade->BlackOutInstantly();
    auto advertsReady = engine::Answer<bool>([this, adverts, setUpAdverts](engine::AnswerCallback<bool> done) {
        if (setUpAdverts)
            adverts->Initialize(*this, std::move(done));
        else
            done(true);
    });
    co_await advertsReady;

    if (auto* analytics = app.TryService<engine::platform::Analytics>()) analytics->LogEvent("app_open");
    view.versionText->text = "Ver. " + app.VersionText();
    fade->BlackOutInstantly();

    RepairError1();

    // A first start signs in once; a sign-in that fails (or never answers)
    // marks the first start as settled.
    SocialAPIManager* social = m_.social;
    auto signedIn = std::make_shared<std::optional<bool>>();
    const bool wantsSignIn = !app.Store().HasKey(SaveDataKey::Init) && !social->IsAuthenticated();
    // Started on the manager: the sign-in goes on when this screen is left.
    if (wantsSignIn) social->StartFlow(social->Authenticate([signedIn](bool ok) { *signedIn = ok; }));
    const double signInDeadline = app.GetTime().time + kSignInLimit;
    const std::function<bool()> signInOver = [wantsSignIn, signedIn, signInDeadline, &app] {
        return !wantsSignIn || signedIn->has_value() || app.GetTime().time >= signInDeadline;
    };
    co_await engine::Wait::Until(signInOver);
    if (wantsSignIn && !signedIn->value_or(false)) app.Store().SetInt(SaveDataKey::Init, 1);

    co_await DataSetup();

    view.screenCapture->SetActive(false);
    view.shareObject->SetActive(true);
    m_.achievements->SetAchievementData(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber, 1));
    view.itemWindow->Initialize(m_.soundData->PersistentSes().tap, audioClips.useItem,
                                m_.soundData->PersistentSes().cancel);
    view.achievementWindow->GetNode().SetActive(false);
    items_.SetActiveItemIcons();
    items_.SetRouletteButton();
    fade->ResetFadeWindow();
    m_.debug->AddWeekdayListener(*this, SceneNames::Title, [this](int weekday) { DayOfWeekDebug(weekday); });
    view.touchText->Play("touchText");
    CheckPlaySounds();
    gate_.SetUpDone();
    StartFlow(WaitTouchScreen());
    view.rankingDialog->onClickOKButtonAction = [this] {
        PlayTap();
        view.rankingDialog->Close();
    };

    co_await messages_.ShowStorageNotices();
    co_await messages_.ProcessCheckUpdate();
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
        AchievementDataManager& a = *m_.achievements;
        a.ResetList();
        a.ReadInformation(store.GetInt(Key::AchievementNumber));
        a.CheckContinuousCorrectAnswerCount(store.GetInt(Key::ContinuousCorrectAnswerCount));
        store.SetInt(Key::ShareCount, store.GetInt(Key::ShareCount) - 1);
        a.CheckShare();
    } else if (marked && mark != "false") {
        // Any other text: the repair is settled, leave the marker alone.
        return;
    }
    store.SetString(Key::Error1, "true");
}

engine::Flow<> TitleController::DataSetup() {
    engine::Application& app = App();
    engine::PersistentStore& store = app.Store();
    m_.titles->StartDataRead();
    AchievementSaveDataInitialize init(store, m_.achievements->maxGaugeValue);
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
    // A stored rank beyond the shipped ones is brought back before anything reads it.
    achievements_->MaxPageCheck();
    SaveDataInitialize::SaveDataInitialized(app);

    // Each visit of the screen in one run plays the next title piece.
    TitleRunState& run = RunState(app);
    if (!bgmClips.empty()) {
        if (run.bgmIndex >= bgmClips.size()) run.bgmIndex = 0;
        currentBGMName_ = bgmClips[run.bgmIndex];
        if (auto* clips = app.TryService<engine::ClipCache>()) settings_.SetMusic(clips->Load(currentBGMName_));
        run.bgmIndex = (run.bgmIndex + 1) % bgmClips.size();
    }

    m_.items->Initialize();
    share_->countShare = [achievements = m_.achievements] {
        if (AchievementDataManager* a = achievements) a->CheckShare();  // none once the run is over
    };
    share_->Initialize(view.shareObject.Get(), view.screenCapture.Get(), [this] { items_.OnClickSNSShare(); });
    m_.titles->CheckTitleDatas();
    co_await FetchCloudPreview();
    ChangeNumberImageProcess();
    record_.FillTitleList();
}

engine::Flow<> TitleController::WaitTouchScreen() {
    co_await engine::Wait::Seconds(dontTouchDuration);
    gate_.TouchLockOver();
}

namespace {

bool Up(const engine::Node* n) { return n && n->ActiveInHierarchy(); }

}  // namespace

bool TitleController::QuitWindowCovered() const {
    if (Up(view.dialogWindow) || Up(view.preventTouch)) return true;
    if (view.rankingDialog->IsOpen() || view.itemGetPopup->IsOpen()) return true;
    if (const CloudWindowsController* c = cloud_.Get()) {
        const CloudWindowsView& cv = c->view;
        return Up(cv.cloudSaveWindow) || Up(cv.cloudLoadWindow) || Up(cv.initCloudDataPopup) ||
               Up(cv.dialogWindow) || Up(cv.preventTouch);
    }
    return false;
}

void TitleController::Update() {
    if (startUpOver_) messages_.ShowNextStorageNotice();
    const bool dropdownOpen = view.titleDropdown && view.titleDropdown->IsExpanded();
    if (dropdownOpen) record_.SetDropBox();
    const bool dropdownWasOpen = dropdownWasOpen_ || dropdownOpen;
    dropdownWasOpen_ = dropdownOpen;
    // The back key asks whether to quit, unless the credits are up (their
    // own close takes the key) or the open title list folds with it.
    if (!App().GetInput().BackPressed()) return;
    const bool creditsUp = settings_.CreditsUp();
    const bool creditsClosed = !creditsUp && settings_.CreditsClosedThisFrame();
    const bool covered = !creditsUp && !creditsClosed && !dropdownWasOpen && QuitWindowCovered();
    switch (TitleGate::OnBack(creditsUp, creditsClosed, dropdownWasOpen, covered)) {
        case BackKey::CloseCredits: return CreditCloseButton();
        case BackKey::Nothing: return;
        case BackKey::AskToQuit:
            view.appQuitWindow->SetActive(true);
            return;
    }
}

}  // namespace zanbel
