/*
 * Takes the home screen from black to usable and prepares the stored data it shows. StartUp is one
 * coroutine that awaits the adverts, the sign-in, DataSetup and the notices in turn, so each step
 * finds the earlier ones finished, while the touch lock runs beside it. DataSetup initialises the
 * stored values, picks the music and fills the record window; it needs the pointers given by
 * SetComponents. The music index belongs to the application, so it outlasts a visit of the screen.
 */
#include "home/TitleStartUp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/FadeManagement.h"
#include "app/RankingDialog.h"
#include "app/SNSShare.h"
#include "app/SocialAPIManager.h"
#include "app/SoundData.h"
#include "common/DebugData.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Answer.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "home/CloudDataManager.h"
#include "home/CloudWindowsController.h"
#include "home/FirstStartCloud.h"
#include "home/HomeManagers.h"
#include "home/SaveDataInitialize.h"
#include "home/TitleGate.h"
#include "home/TitleItems.h"
#include "home/TitleMessages.h"
#include "home/TitleRecord.h"
#include "home/TitleSettings.h"
#include "home/TitleView.h"
#include "items/ItemData.h"
#include "items/ItemWindow.h"
#include "result/AchievementController.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementWindow.h"
#include "result/TitleName.h"

namespace zanbel {
namespace {

// Kept for the whole run of the application (one per application, so each
// test world starts from the first piece): which title piece plays next.
struct TitleRunState : engine::Service {
    // Wraps at the end of the list, so three pieces play as 0, 1, 2, 0.
    std::size_t bgmIndex = 0;
};

TitleRunState& RunState(engine::Application& app) {
    if (auto* s = app.TryService<TitleRunState>()) return *s;
    return app.ProvideService(std::make_unique<TitleRunState>());
}

}  // namespace

TitleStartUp::TitleStartUp(engine::Component& host, TitleView& view, const HomeManagers& managers, Parts parts)
    : host_(host), view_(view), m_(managers), parts_(parts) {}

// The struct holds references, so these are the addresses of the components themselves, not of the
// parameter. Call this before StartUp: DataSetup follows all three pointers.
void TitleStartUp::SetComponents(Components components) {
    share_ = &components.share;
    achievements_ = &components.achievements;
    cloud_ = &components.cloud;
}

// The side that exceeds its limit the most sets one scale for both, which keeps the proportions.
// For 1501 × 4000 with limits of 1000 × 2000 the scale is max(1.501, 2) = 2, and rounding up gives
// 751 × 2000.
TitleStartUp::Resolution TitleStartUp::CapResolution(int w, int h, int maxW, int maxH) {
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0) return {w, h, false};
    const double scale = std::max(static_cast<double>(w) / maxW, static_cast<double>(h) / maxH);
    if (scale <= 1.0) return {w, h, false};
    return {static_cast<int>(std::ceil(w / scale)), static_cast<int>(std::ceil(h / scale)), true};
}

engine::Flow<> TitleStartUp::StartUp(std::shared_ptr<engine::AudioClip> useItem) {
    engine::Application& app = host_.App();
    FadeManagement* fade = m_.fade;
    // The adverts are set up once per run, behind a black screen.
    auto* adverts = app.TryService<engine::platform::Adverts>();
    // With no advert service, or a count above zero, the answer below is true at once and the
    // start-up goes straight on.
    const bool setUpAdverts = adverts && adverts->initialisations == 0;
    if (setUpAdverts) fade->BlackOutInstantly();
    auto advertsReady = engine::Answer<bool>([this, adverts, setUpAdverts](engine::AnswerCallback<bool> done) {
        if (setUpAdverts)
            adverts->Initialize(host_, std::move(done));
        else
            done(true);
    });
    co_await advertsReady;

    if (auto* analytics = app.TryService<engine::platform::Analytics>()) analytics->LogEvent("app_open");
    view_.versionText->text = "Ver. " + app.VersionText();
    // Covers the path that skipped the advert set-up, where the first blackout did not run.
    fade->BlackOutInstantly();

    RepairError1();

    // A first start signs in once; a sign-in that fails (or never answers)
    // marks the first start as settled.
    SocialAPIManager* social = m_.social;
    const bool wantsSignIn = !app.Store().HasKey(SaveDataKey::Init) && !social->IsAuthenticated();
    auto signedIn = engine::Answer<bool>(kSignInLimit, [social, wantsSignIn](engine::AnswerCallback<bool> done) {
        // Started on the manager: the sign-in goes on when this screen is left.
        if (wantsSignIn)
            social->StartFlow(social->Authenticate(std::move(done)));
        else
            done(true);
    });
    // An empty result means the time limit passed and counts as a failure, like false. When no
    // sign-in was wanted the answer is true, so Init is not written here.
    const std::optional<bool> ok = co_await signedIn;
    if (!ok.value_or(false)) app.Store().SetInt(SaveDataKey::Init, 1);

    co_await DataSetup();

    view_.screenCapture->SetActive(false);
    view_.shareObject->SetActive(true);
    m_.achievements->SetAchievementData(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber, 1));
    view_.itemWindow->Initialize(m_.soundData->PersistentSes().tap, useItem, m_.soundData->PersistentSes().cancel);
    view_.achievementWindow->GetNode().SetActive(false);
    parts_.items.SetActiveItemIcons();
    parts_.items.SetRouletteButton();
    fade->ResetFadeWindow();
    m_.debug->AddWeekdayListener(host_, SceneNames::Title,
                                 [this](int weekday) { parts_.items.DayOfWeekDebug(weekday); });
    view_.touchText->Play("touchText");
    parts_.settings.CheckPlaySounds();
    parts_.gate.SetUpDone();
    // Started but not awaited: the lock runs out while the notices below are still showing.
    host_.StartFlow(WaitTouchScreen());
    view_.rankingDialog->onClickOKButtonAction = [this] {
        m_.PlayTap();
        view_.rankingDialog->Close();
    };

    co_await parts_.messages.ShowStorageNotices();
    co_await parts_.messages.ProcessCheckUpdate();
    const bool offer = co_await CheckFirstStartCloud();
    if (offer) ShowFirstStartCloudPopup(app);
    // Set after the last step, because the later storage notices wait for it.
    over_ = true;
}

// A missing or "false" marker with a highest rank of 2 rebuilds the achievements. With another
// rank nothing is rebuilt, yet the marker still becomes "true", so reaching rank 2 later does not
// set off the repair.
void TitleStartUp::RepairError1() {
    engine::PersistentStore& store = host_.App().Store();
    using Key = AchievementSaveDataKey;
    const bool marked = store.HasKey(Key::Error1);
    const std::string mark = store.GetString(Key::Error1);
    if (store.GetInt(Key::AchievementMaxNumber) == 2 && (!marked || mark == "false")) {
        AchievementDataManager& a = *m_.achievements;
        a.ResetList();
        a.ReadInformation(store.GetInt(Key::AchievementNumber));
        a.CheckContinuousCorrectAnswerCount(store.GetInt(Key::ContinuousCorrectAnswerCount));
        // Lowered before CheckShare, which is also the call made when a share is counted.
        store.SetInt(Key::ShareCount, store.GetInt(Key::ShareCount) - 1);
        a.CheckShare();
    } else if (marked && mark != "false") {
        // Any other text: the repair is settled, leave the marker alone.
        return;
    }
    store.SetString(Key::Error1, "true");
}

engine::Flow<> TitleStartUp::DataSetup() {
    engine::Application& app = host_.App();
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
    if (!bgmClips_.empty()) {
        if (run.bgmIndex >= bgmClips_.size()) run.bgmIndex = 0;
        // The index moves on with each call of DataSetup, so a set-up repeated after a restore
        // takes the next piece too.
        currentBGMName_ = bgmClips_[run.bgmIndex];
        if (auto* clips = app.TryService<engine::ClipCache>()) parts_.settings.SetMusic(clips->Load(currentBGMName_));
        run.bgmIndex = (run.bgmIndex + 1) % bgmClips_.size();
    }

    m_.items->Initialize();
    // The callback keeps its own copy of the achievements pointer and tests it at each share,
    // instead of reaching through this object.
    share_->countShare = [achievements = m_.achievements] {
        if (AchievementDataManager* a = achievements) a->CheckShare();  // none once the run is over
    };
    share_->Initialize(view_.shareObject.Get(), view_.screenCapture.Get(), [this] { parts_.items.OnClickSNSShare(); });
    m_.titles->CheckTitleDatas();
    // The returned flag is not needed here; the wait makes sure the cloud window is refreshed
    // before the record window is filled.
    co_await FetchCloudPreview();
    parts_.record.ChangeNumberImageProcess();
    parts_.record.FillTitleList();
}

engine::Flow<> TitleStartUp::WaitTouchScreen() {
    co_await engine::Wait::Seconds(kDontTouchDuration);
    parts_.gate.TouchLockOver();
}

engine::Flow<bool> TitleStartUp::FetchCloudPreview() {
    CloudDataManager* cloud = m_.cloud;
    const CloudDataManager::PreviewData preview = co_await cloud->existCloudSaveData();
    cloud_->UpdateCloudWindow();
    co_return preview.existData;
}

// The zanbel:: prefix selects the free function; the bare name would find this member, which takes
// no argument.
engine::Flow<bool> TitleStartUp::CheckFirstStartCloud() { co_return zanbel::CheckFirstStartCloud(host_.App()); }

}  // namespace zanbel
