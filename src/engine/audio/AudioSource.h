#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace engine {

// A player of one clip at a time (plus any number of overlapping one-shots),
// heard through a mixer group. Its effective gain is volume × group gain ×
// master gain, clamped to [0, 1] (0 while muted); it is pushed to the device
// every frame, so a mixer change (a fade) is heard at once.
//
// Playing state:
//  - IsPlaying() is true while the main clip or a one-shot sounds. A clip
//    that does not loop ends after its duration of game time.
//  - A delayed start is not playing until its delay has passed (IsScheduled()
//    tells that it waits); Stop() or a new Play cancels it.
//  - A paused source is not playing; UnPause() carries on where it was,
//    including a delay that was still running. Play() and PlayDelayed() end
//    the pause too (paused one-shots carry on) and start the clip from its
//    beginning. A one-shot asked for while paused plays at once.
//
// Without an audio device in the application the source plays nothing and
// reports nothing playing. Changing the clip stops the main voice; changing
// the loop flag applies from the next start. playOnAwake starts the clip when
// the component starts (its first frame in a loaded scene). Destroying the
// source stops all its voices.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    // Clamped to [0, 1]; not a number counts as 0.
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    AudioGroup Group() const { return group_; }
    void SetGroup(AudioGroup group) { group_ = group; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void PlayDelayed(double seconds);
    // Plays the clip once on a voice of its own, over whatever already plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Stops the main clip, the one-shots and a waiting delayed start.
    void Stop();

    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    bool IsScheduled() const { return scheduled_; }
    // Seconds into the main clip; 0 when it does not play.
    double PlaybackTime() const;
    // What the device is told for a voice of this source played at `scale`.
    float EffectiveGain(float scale = 1.0f) const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        std::shared_ptr<AudioClip> clip;  // kept while it sounds
    };

    AudioDevice* Device() const;
    double Now() const;
    void StartMain();
    void StartIfDue();
    void StopMain();
    void PushGains();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    AudioGroup group_ = AudioGroup::SE;
    bool playOnAwake_ = false;

    mutable AudioDevice* device_ = nullptr;  // found on first use; the application outlives its scenes
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    bool scheduled_ = false;
    double startAt_ = 0.0;          // game time of a delayed start
    double delayLeftWhenPaused_ = 0.0;
};

}  // namespace engine
