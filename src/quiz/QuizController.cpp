#include "quiz/QuizController.h"

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "engine/scene/Application.h"
#include "result/NumberImages.h"

namespace zanbel {

namespace {
constexpr int kClearNumber = 5;
}

void QuizController::OnViewBuilt() {
    if (view.back) view.back->onClick.AddListener([this] { OnBack(); });
}

void QuizController::Start() {
    engine::Application& app = App();
    if (NumberImages* digits = NumberImages::Instance(app)) {
        digits->OneBiteChangeNumberImage_Red(view.correctCounter, 0);
        digits->OneBiteChangeNumberImage_White2(view.clearNumber, kClearNumber);
    }
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeIn();
    if (SoundManager* sound = SoundManager::Instance(app)) {
        SoundManager::ChosenBGM music = sound->LoadRandomBGM();
        sound->PlayBGMSound(music.clip, music.delay);
        sound->SetLastBGMName(music.name);
    }
}

void QuizController::OnBack() {
    if (leaving_) return;
    leaving_ = true;
    engine::Application& app = App();
    if (SoundManager* sound = SoundManager::Instance(app))
        if (SoundData* data = SoundData::Instance(app)) sound->PlaySESound(data->PersistentSes().cancel);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithSceneAndAds();
}

}  // namespace zanbel
