#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "common/SingletonManager.h"

namespace engine {
class AudioClip;
class AudioSource;
class Mixer;
class Node;
}  // namespace engine

namespace zanbel {

// Plays every screen's music and effects through three players and the
// mixer's "Master", "BGM" and "SE" levels, honouring the stored switches
// "BGMFlg" and "SEFlg". A switch counts as on only when it holds exactly 1;
// a missing one reads as -1, so it is off.
class SoundManager : public SingletonManager<SoundManager> {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // The level that is silence, in decibels.
    static constexpr float SilenceVolume = -80.0f;

    // One of the pieces a play draws its music from.
    struct PlayBGM {
        std::string_view name;
        float delay;  // seconds before the music starts
    };
    static constexpr std::string_view PlayBGMFolder = "Sounds/BGM/";
    static const std::array<PlayBGM, 10> PlayBGMs;

    // The music a play drew: its name, clip (none when the file is missing)
    // and start delay.
    struct ChosenBGM {
        std::string name;
        ClipPtr clip;
        float delay = 0.0f;
    };

    // Settings of the manager object: the mixer levels used while sound is on.
    float maxMasterVolume = -5.0f;
    float maxBGMVolumes = -4.0f;
    float maxSEVolumes = 0.0f;
    engine::Ref<engine::AudioSource> audioSourceBGM;
    engine::Ref<engine::AudioSource> audioSourceSE;
    engine::Ref<engine::AudioSource> audioSourceSELoop;
    // The application's mixer; taken from its services at start when not set.
    engine::Mixer* audioMixer = nullptr;

    // The scene that was active when music was last started or stopped.
    std::string sceneName;
    // The music last chosen by a play.
    std::string lastBGMName;

    void Start() override;

    void PlaySESound(const ClipPtr& clip);
    void PlaySELoopSound(const ClipPtr& clip);
    void StopSELoopSound();
    void PlayBGMSound(const ClipPtr& clip, float delay);

    // The settings switches: store the switch, then apply it at once.
    void OnBGM(const ClipPtr& clip);
    void OffBGM(const ClipPtr& clip);
    void OnSE(const engine::Node* optionWindow, const ClipPtr& clip);
    void OffSE(const engine::Node* optionWindow, const ClipPtr& clip);

    void MuteBGM();
    void UnmuteBGM();

    void SetMasterVolumeToMax();
    void SetMasterVolume(float volume);
    // The "Master" level; 0 without a mixer.
    float GetMasterVolume() const;

    // The music player's own volume.
    void SetBgmVolumeNormal() { SetBgmVolume(1.0f); }
    void SetBgmVolumeHalf() { SetBgmVolume(0.5f); }
    void SetBgmVolumeOneThird() { SetBgmVolume(1.0f / 3.0f); }
    void SetBgmVolume(float volume);

    void SetLastBGMName(std::string name) { lastBGMName = std::move(name); }

    // Draws a play's music uniformly from PlayBGMs, drawing again while it is
    // the one the last play chose, and loads its clip.
    ChosenBGM LoadRandomBGM();

    bool IsBGMOn() const;
    bool IsSEOn() const;

private:
    engine::Mixer* GetMixer() const;
    void SetLevel(std::string_view name, float volume);
    std::string ActiveSceneName() const;
};

}  // namespace zanbel
