/*
 * Plays one main clip, at once or after a delay, plus any number of overlapping one-shots, through
 * the application's audio device. Voice ids are the link to the device: main_ is 0 when there is
 * no main voice, and oneShots_ keeps each extra voice with its own scale. The frame callbacks
 * start delayed clips when due, and LateUpdate then drops ended voices and sends current gains, so
 * volume, mute and mixer changes reach sounds already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Application.h"

namespace engine {

AudioDevice* AudioSource::Device() const {
    // Looked up while the source is in a scene; a source being torn down with
    // its node keeps the device it last saw, so it can still stop its voices.
    if (HasApp()) device_ = App().TryService<AudioDevice>();
    return device_;
}

double AudioSource::Now() const { return HasApp() ? App().GetTime().time : 0.0; }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Only the main voice and a pending delay end here; one-shots play on.
    StopMain();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float AudioSource::EffectiveGain(float scale) const {
    if (mute_) return 0.0f;
    float mixed = 1.0f;
    if (HasApp())
        if (auto* mixer = App().TryService<Mixer>()) mixed = mixer->GroupGain(group_);
    // Volume 0.5, scale 0.5 and a group gain of 0.8 give 0.2. The NaN test is needed because clamp
    // would let NaN through.
    const float g = volume_ * scale * mixed;
    return std::isnan(g) ? 0.0f : std::clamp(g, 0.0f, 1.0f);
}

void AudioSource::StopMain() {
    if (main_)
        if (auto* d = Device()) d->Stop(main_);
    main_ = 0;
    scheduled_ = false;
}

void AudioSource::StartMain() {
    // Comes before the checks, so a missing clip or device still ends the old voice and clears the
    // schedule.
    StopMain();
    auto* d = Device();
    if (!clip_ || !d) return;
    main_ = d->Start(*clip_, loop_, EffectiveGain());
}

void AudioSource::StartIfDue() {
    if (scheduled_ && !paused_ && Now() >= startAt_) StartMain();
}

void AudioSource::Play() {
    UnPause();
    StartMain();
}

void AudioSource::PlayDelayed(double seconds) {
    UnPause();
    // Written as a negation so that NaN also starts at once.
    if (!(seconds > 0)) {
        StartMain();
        return;
    }
    StopMain();
    scheduled_ = true;
    startAt_ = Now() + seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    auto* d = Device();
    if (!clip || !d) return;
    if (std::isnan(volumeScale) || volumeScale < 0) volumeScale = 0;
    const VoiceId v = d->Start(*clip, false, EffectiveGain(volumeScale));
    if (v) oneShots_.push_back({v, volumeScale, std::move(clip)});
}

void AudioSource::Pause() {
    if (paused_) return;
    auto* d = Device();
    const bool sounding = IsPlaying();
    // With nothing sounding or scheduled the source is not marked paused, so a later delayed start
    // is not held back.
    if (!sounding && !scheduled_) return;
    paused_ = true;
    if (d) {
        if (main_) d->Pause(main_);
        for (const auto& s : oneShots_) d->Pause(s.voice);
    }
    // Keeps the remaining wait, not the due time: due at 10 and paused at 7 leaves 3, so resuming
    // at 20 starts the clip at 23.
    if (scheduled_) delayLeftWhenPaused_ = std::max(0.0, startAt_ - Now());
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // Cleared first, because StartIfDue does nothing while the source is paused.
    paused_ = false;
    if (auto* d = Device()) {
        if (main_) d->Resume(main_);
        for (const auto& s : oneShots_) d->Resume(s.voice);
    }
    if (scheduled_) {
        startAt_ = Now() + delayLeftWhenPaused_;
        StartIfDue();
    }
}

void AudioSource::Stop() {
    StopMain();
    if (auto* d = Device())
        for (const auto& s : oneShots_) d->Stop(s.voice);
    oneShots_.clear();
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    auto* d = Device();
    if (!d) return false;
    if (main_ && d->IsVoicePlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [d](const OneShot& s) { return d->IsVoicePlaying(s.voice); });
}

double AudioSource::PlaybackTime() const {
    auto* d = Device();
    return d && main_ ? d->VoicePosition(main_) : 0.0;
}

void AudioSource::PushGains() {
    auto* d = Device();
    if (!d) return;
    if (!paused_) {
        // A paused voice does not sound either, so only an unpaused source can
        // tell the ended voices from the waiting ones.
        if (main_ && !d->IsVoicePlaying(main_)) main_ = 0;
        std::erase_if(oneShots_, [d](const OneShot& s) { return !d->IsVoicePlaying(s.voice); });
    }
    if (main_) d->SetGain(main_, EffectiveGain());
    for (const auto& s : oneShots_) d->SetGain(s.voice, EffectiveGain(s.scale));
}

void AudioSource::Start() {
    if (playOnAwake_) Play();
}

void AudioSource::Update() { StartIfDue(); }

void AudioSource::LateUpdate() {
    // Checked again after Update, so a delay that has become due since then need not wait for the
    // next frame.
    StartIfDue();
    PushGains();
}

// Device falls back on the last device seen, so voices can be stopped even once the source has
// left its scene.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
