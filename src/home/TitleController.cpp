#include "home/TitleController.h"

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "home/CloudWindowsController.h"
#include "home/SaveDataInitialize.h"
#include "result/NumberImages.h"

namespace zanbel {

namespace {
constexpr const char* kTitleMusic = "Sounds/BGM/TitleBGM1";
}

void TitleController::OnViewBuilt() {
    if (view.start) view.start->onClick.AddListener([this] { OnStart(); });
    CloudWindowsController& cloud = CloudWindowsController::AddTo(GetNode());
    cloud.refreshHost = [this] { DrawNumbers(); };
    cloud_ = &cloud;
    if (view.backup) view.backup->onClick.AddListener([this] {
        if (cloud_ && !leaving_) cloud_->PlayDataBackupButton();
    });
    if (view.restore) view.restore->onClick.AddListener([this] {
        if (cloud_ && !leaving_) cloud_->PlayDataTransferButton();
    });
}

void TitleController::Start() {
    engine::Application& app = App();
    FadeManagement* fade = FadeManagement::Instance(app);
    if (fade) fade->BlackOutInstantly();
    SaveDataInitialize::SaveDataInitialized(app);
    DrawNumbers();
    if (fade) fade->ResetFadeWindow();
    if (SoundManager* sound = SoundManager::Instance(app)) {
        auto* clips = app.TryService<engine::ClipCache>();
        sound->PlayBGMSound(clips ? clips->Load(kTitleMusic) : nullptr, 0.0f);
    }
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

void TitleController::OnStart() {
    if (leaving_) return;
    leaving_ = true;
    engine::Application& app = App();
    if (SoundManager* sound = SoundManager::Instance(app))
        if (SoundData* data = SoundData::Instance(app)) sound->PlaySESound(data->PersistentSes().tap);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Quiz);
}

}  // namespace zanbel
