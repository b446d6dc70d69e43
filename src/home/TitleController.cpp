#include "home/TitleController.h"

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SNSShare.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "home/CloudWindowsController.h"
#include "engine/platform/Reachability.h"
#include "home/FirstStartCloud.h"
#include "home/SaveDataInitialize.h"
#include "home/SocialAPIManager.h"
#include "items/ItemGetDate.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "result/AchievementController.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImage.h"
#include "result/NumberImages.h"

namespace zanbel {

namespace {
constexpr const char* kTitleMusic = "Sounds/BGM/TitleBGM1";
constexpr const char* kUseItemClip = "Sounds/SE/UseItem";
constexpr const char* kUseSkillClip = "Sounds/SE/UseSkill";

std::shared_ptr<engine::AudioClip> Clip(engine::Application& app, const char* path) {
    auto* clips = app.TryService<engine::ClipCache>();
    return clips ? clips->Load(path) : nullptr;
}

void PlayTap(engine::Application& app) {
    if (SoundManager* sound = SoundManager::Instance(app))
        if (SoundData* data = SoundData::Instance(app)) sound->PlaySESound(data->PersistentSes().tap);
}
}  // namespace

void TitleController::OnViewBuilt() {
    share_ = &GetNode().AddComponent<SNSShare>();
    if (view.shareButton) view.shareButton->onClick.AddListener([this] { OnClickShare(); });
    if (view.start) view.start->onClick.AddListener([this] { OnStart(); });
    if (view.rouletteButton) view.rouletteButton->onClick.AddListener([this] { OnClickRoulette(); });
    if (view.itemButton) view.itemButton->onClick.AddListener([this] { OnClickItem(); });
    if (view.itemCloseButton) view.itemCloseButton->onClick.AddListener([this] { OnClickItemClose(); });
    if (view.itemGetClose)
        view.itemGetClose->onClick.AddListener([this] {
            if (view.itemGetPopup) view.itemGetPopup->ClosePopup(true);
        });
    CloudWindowsController& cloud = CloudWindowsController::AddTo(GetNode());
    cloud.refreshHost = [this] { DrawNumbers(); };
    cloud_ = &cloud;
    if (view.backup) view.backup->onClick.AddListener([this] {
        if (cloud_ && !leaving_) cloud_->PlayDataBackupButton();
    });
    if (view.restore) view.restore->onClick.AddListener([this] {
        if (cloud_ && !leaving_) cloud_->PlayDataTransferButton();
    });
    achievements_ = &GetNode().AddComponent<AchievementController>();
    if (view.achievementWindow) view.achievementWindow->controller = achievements_.Get();
    if (view.achievementButton) view.achievementButton->onClick.AddListener([this] { ShowAchievementWindow(); });
    if (view.illustrationButton) view.illustrationButton->onClick.AddListener([this] { GoToIllustrationScene(); });
    if (view.rankingButton) view.rankingButton->onClick.AddListener([this] { OnClickRankingButton(); });
    if (view.rankingDialog)
        view.rankingDialog->onClickOKButtonAction = [this] {
            PlayTap(App());
            if (view.rankingDialog) view.rankingDialog->Close();
        };
}

void TitleController::Start() {
    engine::Application& app = App();
    FadeManagement* fade = FadeManagement::Instance(app);
    if (fade) fade->BlackOutInstantly();
    SaveDataInitialize::SaveDataInitialized(app);
    {
        // The achievement keys' first-start values, then a stored rank
        // beyond the shipped ones is brought back before anything reads it.
        AchievementDataManager* manager = AchievementDataManager::Instance(app);
        AchievementSaveDataInitialize init(app.Store(), manager ? manager->maxGaugeValue : 583.0f);
        init.SaveDataInitialize();
        init.AchievementValueInitialize();
        init.AchievementIllustrationValueInitialize();
        if (achievements_) achievements_->MaxPageCheck();
        if (manager) manager->SetAchievementData(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber));
    }
    if (ItemData* items = ItemData::Instance(app)) items->Initialize();
    DrawNumbers();
    if (ItemWindow* window = view.itemWindow) {
        SoundData* data = SoundData::Instance(app);
        window->Initialize(data ? data->PersistentSes().tap : nullptr, Clip(app, kUseItemClip),
                           data ? data->PersistentSes().cancel : nullptr);
    }
    share_->countShare = [&app] {
        if (AchievementDataManager* achievements = AchievementDataManager::Instance(app)) achievements->CheckShare();
    };
    share_->Initialize(view.shareButton ? &view.shareButton->GetNode() : nullptr, nullptr, [this] { OnClickSNSShare(); });
    if (fade) fade->ResetFadeWindow();
    if (SoundManager* sound = SoundManager::Instance(app)) sound->PlayBGMSound(Clip(app, kTitleMusic), 0.0f);
    if (cloud_) cloud_->StartFlow(cloud_->StartUp());
}

void TitleController::DrawNumbers() {
    engine::Application& app = App();
    if (NumberImages* digits = NumberImages::Instance(app)) {
        digits->SetImages();
        digits->ChangeTotalScoreImage_White1(view.totalScore.Pointers(), app.Store().GetInt(SaveDataKey::TotalScore),
                                             10000000);
        const engine::DateTime today = app.GetClock().Now();
        digits->ChangeTotalScoreImage_Date(view.year.Pointers(), today.year, 1000);
        digits->ChangeTotalScoreImage_Date(view.month.Pointers(), today.month, 10);
        digits->ChangeTotalScoreImage_Date(view.day.Pointers(), today.day, 10);
    }
}

bool TitleController::CheckOtherOpenWindow() const {
    const ItemWindow* window = view.itemWindow;
    const ItemGetPopup* popup = view.itemGetPopup;
    const AchievementWindow* achievements = view.achievementWindow;
    const RankingDialog* dialog = view.rankingDialog;
    return !(window && window->IsOpen()) && !(popup && popup->IsOpen()) &&
           !(achievements && achievements->IsOpen()) && !(dialog && dialog->IsOpen()) && !ranking_;
}

void TitleController::OnStart() {
    if (leaving_ || !CheckOtherOpenWindow()) return;
    leaving_ = true;
    engine::Application& app = App();
    PlayTap(app);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Quiz);
}

void TitleController::OnClickRoulette() {
    if (leaving_ || !CheckOtherOpenWindow()) return;
    leaving_ = true;
    engine::Application& app = App();
    PlayTap(app);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithSceneContinueBgm(SceneNames::Roulette);
}

void TitleController::OnClickItem() {
    if (leaving_ || !CheckOtherOpenWindow()) return;
    if (ItemWindow* window = view.itemWindow) window->OpenWindow();
}

void TitleController::OnClickItemClose() {
    if (ItemWindow* window = view.itemWindow) window->CloseWindow();
}

void TitleController::OnClickShare() {
    if (leaving_ || !CheckOtherOpenWindow()) return;
    engine::Application& app = App();
    // Until the record window with its title list is here, the caption is the
    // title the home screen last showed.
    share_->Share_Twitter([&app] { return app.Store().GetString(SaveDataKey::TitleText); });
}

void TitleController::OnClickSNSShare() {
    engine::Application& app = App();
    ItemGetDate dates(app);
    if (dates.IsItemGetToday(ItemGetDate::Type::SNSShare)) return;
    ItemData* items = ItemData::Instance(app);
    if (!items) return;
    const ItemData::ItemType type = items->IncreasePocessingItemByRandom();
    dates.UpdateItemGetDate(ItemGetDate::Type::SNSShare);
    StartFlow(StartOpenItemGetPopup(type));
}

engine::Flow<> TitleController::StartOpenItemGetPopup(ItemData::ItemType type) {
    co_await engine::Wait::Seconds(itemGetDelay);
    engine::Application& app = App();
    if (SoundManager* sound = SoundManager::Instance(app)) sound->PlaySESound(Clip(app, kUseSkillClip));
    if (ItemGetPopup* popup = view.itemGetPopup) {
        popup->SetIcon(type);
        // The share bonus is always one piece.
        if (NumberImage* number = popup->_numberRemaining) number->SetNumber(1);
        popup->OpenPopUp();
    }
    if (ItemWindow* window = view.itemWindow) window->SetItemProperty();
}

void TitleController::ShowAchievementWindow() {
    if (leaving_ || !CheckOtherOpenWindow() || !view.achievementWindow) return;
    PlayTap(App());
    view.achievementWindow->SettingAchievements();
}

void TitleController::GoToIllustrationScene() {
    // One scene change at a time: a second fade-out would load twice.
    if (leaving_ || ranking_) return;
    leaving_ = true;
    PlayTap(App());
    if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeOutWithScene(SceneNames::Illustration);
}

void TitleController::OnClickRankingButton() {
    if (leaving_ || ranking_) return;
    PlayTap(App());
    StartFlow(ProcessShowRanking());
}

void TitleController::ShowRankingDialog(int message) {
    if (!view.rankingDialog) return;
    view.rankingDialog->SetDialog(static_cast<RankingDialog::Message>(message));
    view.rankingDialog->Open();
}

engine::Flow<> TitleController::RankingReturn() {
    engine::Application& app = App();
    if (SoundManager* sound = SoundManager::Instance(app)) sound->UnmuteBGM();
    if (FadeManagement* fade = FadeManagement::Instance(app)) co_await fade->FadeInIenumerator();
}

engine::Flow<> TitleController::ProcessShowRanking() {
    engine::Application& app = App();
    const auto* reach = app.TryService<engine::platform::Reachability>();
    if (!reach || !reach->IsReachable()) {
        ShowRankingDialog(static_cast<int>(RankingDialog::Message::NoInternet));
        co_return;
    }
    ranking_ = true;
    // Named, and at the top scope: GCC 12 mishandles temporaries inside a
    // co_await and locals of a branch that ends the coroutine.
    std::function<void(bool)> signedIn = [this](bool ok) { signedIn_ = ok; };
    std::function<void(bool)> checked = [this](bool valid) { boardValid_ = valid; };
    FadeManagement* fade = FadeManagement::Instance(app);
    if (fade) co_await fade->FadeOut();
    if (SoundManager* sound = SoundManager::Instance(app)) sound->MuteBGM();
    SocialAPIManager* social = SocialAPIManager::Instance(app);
    // Every call of the manager ends within the platform call limit, failed
    // when the service never answers, so each wait below ends.
    signedIn_ = social && social->IsAuthenticated();
    if (social && !signedIn_) co_await social->Authenticate(signedIn);
    boardValid_ = false;
    if (signedIn_) {
        social->ShowLeaderboardUI();
        co_await social->CheckLeaderboardProcess(checked);
    }
    if (!signedIn_ || !boardValid_) {
        ShowRankingDialog(static_cast<int>(RankingDialog::Message::SignIn));
    } else {
        co_await engine::Wait::Seconds(0.5);
        if (CheckFirstStartCloud(app)) ShowFirstStartCloudPopup(app);
    }
    co_await RankingReturn();
    ranking_ = false;
}

}  // namespace zanbel
