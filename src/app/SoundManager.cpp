/*
 * Turns requests for sound into mixer levels and calls on the three players. The stored switches
 * are read afresh on each request, so a setter has to write the switch before it asks for
 * playback. Levels go through SetLevel, which does nothing without a mixer, and a player that is
 * not set is skipped. Between music requests only sceneName is remembered, while the random draw
 * depends on lastBGMName.
 */
#include "app/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "common/SaveDataKey.h"
#include "common/SettingsKey.h"

#include <algorithm>
#include <cmath>

namespace zanbel {

const std::array<SoundManager::PlayBGM, 10> SoundManager::PlayBGMs = {{
    {"NSR-459-21", 0.0f},
    {"audiostock_49172", 0.5f},
    {"audiostock_49617", 0.5f},
    {"audiostock_13036", 0.5f},
    {"audiostock_806367", 0.8f},
    {"audiostock_820636", 0.5f},
    {"audiostock_991301", 0.5f},
    {"audiostock_1121201", 0.5f},
    {"audiostock_1192752", 0.5f},
    {"audiostock_1599700", 0.5f},
}};

namespace {

// A stored switch is on only when it holds exactly 1; a missing one reads as -1.
bool SwitchIsOn(engine::Application& app, std::string_view key) { return app.Store().GetInt(key, -1) == 1; }

}  // namespace

void SoundManager::Start() {
    if (!KeepAsInstance()) return;
    if (!audioMixer) audioMixer = App().TryService<engine::Mixer>();
}

engine::Mixer* SoundManager::GetMixer() const {
    if (audioMixer) return audioMixer;
    // Until a mixer is stored, it is looked up on each call, so levels set before Start can still
    // reach it.
    return HasApp() ? App().TryService<engine::Mixer>() : nullptr;
}

void SoundManager::SetLevel(std::string_view name, float volume) {
    if (auto* mixer = GetMixer()) mixer->SetFloat(name, volume);
}

std::string SoundManager::ActiveSceneName() const {
    if (!HasApp()) return {};
    engine::Scene* active = App().Scenes().GetActiveScene();
    return active ? active->Name() : std::string();
}

bool SoundManager::IsBGMOn() const { return HasApp() && SwitchIsOn(App(), SaveDataKey::BGMFlg); }
bool SoundManager::IsSEOn() const { return HasApp() && SwitchIsOn(App(), SaveDataKey::SEFlg); }

void SoundManager::PlaySESound(const ClipPtr& clip) {
    // The level is applied even when clip is null, so a switch can be changed without playing a
    // sound.
    if (IsSEOn()) {
        SetLevel("SE", SELevel());
        if (audioSourceSE && clip) audioSourceSE->PlayOneShot(clip);
    } else {
        SetLevel("SE", SilenceVolume);
        if (audioSourceSE) audioSourceSE->Stop();
    }
}

void SoundManager::PlaySELoopSound(const ClipPtr& clip) {
    if (!clip) return;
    if (IsSEOn()) {
        SetLevel("SE", SELevel());
        if (audioSourceSELoop) {
            audioSourceSELoop->SetClip(clip);
            audioSourceSELoop->SetLoop(true);
            audioSourceSELoop->Play();
        }
    } else {
        SetLevel("SE", SilenceVolume);
        if (audioSourceSE) audioSourceSE->Stop();
    }
}

void SoundManager::StopSELoopSound() {
    if (audioSourceSELoop) audioSourceSELoop->Stop();
}

void SoundManager::PlayBGMSound(const ClipPtr& clip, float delay) {
    const std::string active = ActiveSceneName();
    if (IsBGMOn()) {
        if (audioSourceBGM) {
            // Music asked for again within the same scene while it still plays
            // restarts the current clip instead of switching to the new one.
            if (!audioSourceBGM->IsPlaying() || sceneName != active) audioSourceBGM->SetClip(clip);
            SetLevel("BGM", BGMLevel());
            audioSourceBGM->PlayDelayed(delay);
        } else {
            SetLevel("BGM", BGMLevel());
        }
    } else if (audioSourceBGM && audioSourceBGM->IsPlaying()) {
        audioSourceBGM->Pause();
        SetLevel("BGM", SilenceVolume);
    } else if (audioSourceBGM) {
        // Music that was not playing is only stopped; the "BGM" level stays as it was.
        audioSourceBGM->Stop();
    }
    // Recorded with music on or off, for the next call to compare. After a call in "Title", one in
    // "Quiz" sees a different name and takes its new clip even if the old one is still playing.
    sceneName = active;
}

void SoundManager::OnBGM(const ClipPtr& clip) {
    // Stored first, because PlayBGMSound reads the switch back to choose its branch.
    App().Store().SetInt(SaveDataKey::BGMFlg, 1);
    PlayBGMSound(clip, 0.0f);
}

void SoundManager::OffBGM(const ClipPtr& clip) {
    // With 0 stored, PlayBGMSound takes its off branch, where clip is not used.
    App().Store().SetInt(SaveDataKey::BGMFlg, 0);
    PlayBGMSound(clip, 0.0f);
}

void SoundManager::OnSE(const engine::Node* optionWindow, const ClipPtr& clip) {
    App().Store().SetInt(SaveDataKey::SEFlg, 1);
    // The switch is stored in either case, but the level and sound are applied only while the
    // option window is showing.
    if (optionWindow && optionWindow->ActiveInHierarchy()) PlaySESound(clip);
}

void SoundManager::OffSE(const engine::Node* optionWindow, const ClipPtr& clip) {
    App().Store().SetInt(SaveDataKey::SEFlg, 0);
    // The switch is now 0, so this call plays nothing: it silences the "SE" level and stops the
    // effect player.
    if (optionWindow && optionWindow->ActiveInHierarchy()) PlaySESound(clip);
}

void SoundManager::MuteBGM() {
    if (audioSourceBGM) audioSourceBGM->SetMute(true);
}

void SoundManager::UnmuteBGM() {
    // Music switched off in the settings is not unmuted here.
    if (audioSourceBGM && IsBGMOn()) audioSourceBGM->SetMute(false);
}

void SoundManager::SetMasterVolumeToMax() { SetLevel("Master", maxMasterVolume); }

void SoundManager::SetMasterVolume(float volume) { SetLevel("Master", volume); }

float SoundManager::GetMasterVolume() const {
    float level = 0.0f;
    if (auto* mixer = GetMixer()) mixer->GetFloat("Master", level);
    return level;
}

void SoundManager::SetBgmVolume(float volume) {
    if (audioSourceBGM) audioSourceBGM->SetVolume(volume);
}

SoundManager::ChosenBGM SoundManager::LoadRandomBGM() {
    const int count = static_cast<int>(PlayBGMs.size());
    const PlayBGM* piece = nullptr;
    // The loop needs at least two different names in the table to be sure of ending. The drawn
    // number is used directly as an index, so count itself must be outside the range.
    do {
        piece = &PlayBGMs[static_cast<std::size_t>(App().Rand().Range(0, count))];
    } while (piece->name == lastBGMName);
    // lastBGMName is not updated here: the caller has to pass the name to SetLastBGMName, or the
    // next draw may repeat it. Without a clip cache the name and delay are still returned, with no
    // clip.
    ChosenBGM chosen;
    chosen.name = std::string(piece->name);
    chosen.delay = piece->delay;
    if (auto* clips = App().TryService<engine::ClipCache>())
        chosen.clip = clips->Load(std::string(PlayBGMFolder) + chosen.name);
    return chosen;
}

}  // namespace zanbel

namespace zanbel {
namespace {

// Turns a stored volume from 0 to 1 into decibels below full. With full = -4, a volume of 1 gives
// -4, 0.5 gives about -10 and 0.1 gives -24. At 0.001 or less it goes straight to silence, which
// also keeps log10 away from 0.
float ScaledLevel(engine::Application& app, std::string_view key, float full) {
    float v = app.Store().GetFloat(key, 1.0f);
    // The test is negated because any comparison with NaN is false, so NaN also ends up as 1.
    if (!(v >= 0.0f)) v = 1.0f;  // NaN or negative from a damaged store
    v = std::min(v, 1.0f);
    if (v <= 0.001f) return SoundManager::SilenceVolume;
    return std::max(SoundManager::SilenceVolume, full + 20.0f * std::log10(v));
}

}  // namespace

float SoundManager::BGMLevel() const {
    return HasApp() ? ScaledLevel(App(), SettingsKey::BGMVolume, maxBGMVolumes) : maxBGMVolumes;
}

float SoundManager::SELevel() const {
    return HasApp() ? ScaledLevel(App(), SettingsKey::SEVolume, maxSEVolumes) : maxSEVolumes;
}

// A channel that is switched off is skipped, since setting its level here would lift the silence.
void SoundManager::ApplyVolumeSettings() {
    if (IsBGMOn()) SetLevel("BGM", BGMLevel());
    if (IsSEOn()) SetLevel("SE", SELevel());
}

}  // namespace zanbel
