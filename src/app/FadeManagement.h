#pragma once
#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "common/SingletonManager.h"
#include "engine/core/Flow.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace zanbel {

class SoundManager;

// Every scene change goes through here: a black overlay is faded in by an
// animation while the master volume is turned down, the next scene is
// loaded, and the new scene asks for the overlay to be faded out again when
// it is ready. A fade-out always leaves the overlay shown; only FadeIn (at
// its end) and ResetFadeWindow hide it, and both set the master volume back
// to its maximum.
//
// The manager's node stays active for the whole run (its flows would stop
// otherwise); `canvas` is a child that is shown and hidden.
class FadeManagement : public SingletonManager<FadeManagement> {
public:
    static constexpr std::string_view FadeOutState = "FadeOut";
    static constexpr std::string_view FadeInState = "FadeIn";
    static constexpr float WaitBeforeLoad = 0.3f;  // seconds before a scene-changing fade may end
    static constexpr float PollInterval = 0.1f;    // seconds between looks at the animation
    static constexpr float FirstVolumeStep = 10.0f;
    static constexpr float VolumeStepGrowth = 12.0f;

    // The full-screen black overlay.
    engine::Ref<engine::Node> canvas;
    // On the manager's own node, with the states "FadeOut" and "FadeIn" on
    // layer 0; found there at start when not set.
    engine::Ref<engine::Animator> animator;

    void Awake() override;

    // Fade out with the sound turned down, stop the music, load the scene.
    void FadeOutWithScene(std::string sceneName) { FadeOutWithScene(std::move(sceneName), std::any{}); }
    // handOver goes to the loaded scene (engine::Scene::HandOver).
    void FadeOutWithScene(std::string sceneName, std::any handOver);
    // Fade out without touching the sound and load the scene; the music plays on.
    void FadeOutWithSceneContinueBgm(std::string sceneName);
    // Fade out with the sound turned down, stop music and effects, unload the
    // active scene and load "Title".
    void FadeOutWithSceneAndAds();
    // Uncover the screen, then set the master volume to its maximum. Returns
    // the flow doing it.
    engine::FlowHandle FadeIn();
    // Cover the screen and end; no scene or sound change. For awaiting.
    engine::Flow<> FadeOut();
    // FadeIn() and wait for its end. For awaiting.
    engine::Flow<> FadeInIenumerator();
    // Show the overlay at once, fully black.
    void BlackOutInstantly();
    // Hide the overlay at once and set the master volume to its maximum.
    void ResetFadeWindow();

    // Whether the overlay is shown.
    bool IsCovering() const;

private:
    engine::Animator* GetAnimator();
    SoundManager* Sound() const;
    // The normalised time of the animator's current state on layer 0.
    float AnimationTime();
    void ShowAndPlay(std::string_view state);
    void FreeUnusedAssets();

    engine::Flow<> FadeOutWithSceneRoutine(std::string sceneName, bool lowerVolume, std::any handOver = {});
    engine::Flow<> FadeOutWithSceneAndAdsRoutine();
    engine::Flow<> FadeInRoutine();
};

}  // namespace zanbel
