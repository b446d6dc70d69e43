/*
 * Covers and uncovers the screen by playing an animator state and polling its progress from a
 * flow, with master volume and scene loading tied to that progress. The calls that change scene or
 * fade in show the overlay first and then start a routine, which looks at the animation until its
 * normalised time passes 1 and only then stops sound, loads a scene or hides the overlay. The
 * animator, the sound manager and the canvas may each be null, and the step that needs them is
 * then skipped.
 */
#include "app/FadeManagement.h"

#include <limits>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "app/SoundManager.h"
#include "common/SceneNames.h"

namespace zanbel {

using engine::Wait::NextFrame;
using engine::Wait::Seconds;

// The result is dropped on purpose: the call fills `animator` early, and later calls search again
// while it is still null.
void FadeManagement::Awake() { GetAnimator(); }

engine::Animator* FadeManagement::GetAnimator() {
    if (!animator) animator = GetNode().GetComponent<engine::Animator>();
    return animator;
}

// Null without an application, so callers check the result before use.
SoundManager* FadeManagement::Sound() const { return HasApp() ? SoundManager::Instance(App()) : nullptr; }

float FadeManagement::AnimationTime() {
    // Without an animator there is nothing to wait for.
    engine::Animator* a = GetAnimator();
    // Infinity fails the `<= 1.0f` test of the polling loops, so they end at their first look.
    return a ? a->NormalizedTime(0) : std::numeric_limits<float>::infinity();
}

void FadeManagement::ShowAndPlay(std::string_view state) {
    if (canvas) canvas->SetActive(true);
    if (engine::Animator* a = GetAnimator()) a->Play(state, 0, 0.0f);
}

void FadeManagement::FreeUnusedAssets() {
    App().Res().UnloadUnusedAssets();
    if (auto* clips = App().TryService<engine::ClipCache>()) clips->UnloadUnused();
}

// Stays true through a fade-in until its routine hides the canvas, even while the overlay is
// partly transparent.
bool FadeManagement::IsCovering() const { return canvas && canvas->ActiveSelf(); }

void FadeManagement::FadeOutWithScene(std::string sceneName, std::any handOver) {
    FreeUnusedAssets();
    ShowAndPlay(FadeOutState);
    StartFlow(FadeOutWithSceneRoutine(std::move(sceneName), true, std::move(handOver)));
}

void FadeManagement::FadeOutWithSceneContinueBgm(std::string sceneName) {
    FreeUnusedAssets();
    ShowAndPlay(FadeOutState);
    StartFlow(FadeOutWithSceneRoutine(std::move(sceneName), false));
}

// The name and handOver are taken by value because the flow runs on after the caller has returned.
// With lowerVolume false, `sound` stays null and the loop only waits.
engine::Flow<> FadeManagement::FadeOutWithSceneRoutine(std::string sceneName, bool lowerVolume, std::any handOver) {
    float step = FirstVolumeStep;
    SoundManager* sound = lowerVolume ? Sound() : nullptr;
    const float start = sound ? sound->GetMasterVolume() : 0.0f;
    co_await Seconds(WaitBeforeLoad);
    while (AnimationTime() <= 1.0f) {
        // Each step is taken from the starting volume, not from the last one set: a start of 0
        // gives -10, -22, -34 and so on.
        if (sound) sound->SetMasterVolume(start - step);
        co_await Seconds(PollInterval);
        step += VolumeStepGrowth;
    }
    FreeUnusedAssets();
    if (lowerVolume)
        if (SoundManager* s = Sound(); s && s->audioSourceBGM) s->audioSourceBGM->Stop();
    App().Scenes().LoadScene(sceneName, engine::SceneManager::LoadMode::Single, std::move(handOver));
}

void FadeManagement::FadeOutWithSceneAndAds() {
    ShowAndPlay(FadeOutState);
    StartFlow(FadeOutWithSceneAndAdsRoutine());
}

engine::Flow<> FadeManagement::FadeOutWithSceneAndAdsRoutine() {
    float step = FirstVolumeStep;
    engine::Scene* active = App().Scenes().GetActiveScene();
    // Copied before the first wait, so the scene unloaded later is the one active when the fade
    // began. An empty name skips the unloading.
    const std::string leaving = active ? active->Name() : std::string();
    SoundManager* sound = Sound();
    const float start = sound ? sound->GetMasterVolume() : 0.0f;
    co_await NextFrame();
    while (AnimationTime() <= 1.0f) {
        if (sound) sound->SetMasterVolume(start - step);
        co_await Seconds(PollInterval);
        step += VolumeStepGrowth;
    }
    FreeUnusedAssets();
    if (SoundManager* s = Sound()) {
        if (s->audioSourceBGM) s->audioSourceBGM->Stop();
        if (s->audioSourceSE) s->audioSourceSE->Stop();
    }
    if (!leaving.empty()) App().Scenes().UnloadScene(leaving);
    App().Scenes().LoadScene(SceneNames::Title, engine::SceneManager::LoadMode::Single);
}

engine::FlowHandle FadeManagement::FadeIn() {
    ShowAndPlay(FadeInState);
    return StartFlow(FadeInRoutine());
}

engine::Flow<> FadeManagement::FadeInRoutine() {
    co_await NextFrame();
    while (AnimationTime() <= 1.0f) co_await Seconds(PollInterval);
    if (canvas) canvas->SetActive(false);
    if (SoundManager* s = Sound()) s->SetMasterVolumeToMax();
}

engine::Flow<> FadeManagement::FadeOut() {
    ShowAndPlay(FadeOutState);
    co_await NextFrame();
    while (AnimationTime() <= 1.0f) co_await Seconds(PollInterval);
}

engine::Flow<> FadeManagement::FadeInIenumerator() {
    const engine::FlowHandle fade = FadeIn();
    // The fade is a flow of its own, started by FadeIn; this one only waits on its handle.
    co_await engine::Wait::Finished(App().Flows(), fade);
}

void FadeManagement::BlackOutInstantly() {
    if (canvas) canvas->SetActive(true);
    // The end pose of the fade-out is the fully black overlay; the animator
    // would otherwise pose its last state over it on the next frame.
    if (engine::Animator* a = GetAnimator()) a->Play(FadeOutState, 0, 1.0f);
}

void FadeManagement::ResetFadeWindow() {
    if (canvas) canvas->SetActive(false);
    if (SoundManager* s = Sound()) s->SetMasterVolumeToMax();
}

}  // namespace zanbel
