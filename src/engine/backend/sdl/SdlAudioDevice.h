#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceTable.h"
#include "engine/core/Time.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: 44100 Hz stereo, one mixer channel per voice, a
// clip's file decoded on the first voice that plays it and kept until the
// device closes (or the clip is released). A heard voice ends when its channel
// does; its position is counted on the game clock, which SDL_mixer does not
// report for a channel.
//
// When the audio device cannot be opened (no sound card, as on a build
// machine) it says so once on the standard error and carries on silently:
// voices then behave as if heard, ending after their clip's duration of game
// time, so the game runs the same without sound. Only one device at a time
// can own SDL_mixer; a second one is silent.
class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(const Time& time);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Start(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    double VoicePosition(VoiceId voice) const override;
    double MeasureDuration(const std::filesystem::path& file) override;
    void Release(const std::filesystem::path& file) override;
    bool IsSilent() const override { return !open_; }

    // Why the device is silent; empty while sound is on.
    const std::string& SilentReason() const { return silentReason_; }

private:
    double Now() const { return time_.time; }
    Mix_Chunk* ChunkFor(const std::filesystem::path& file);
    // The mixer channel of a voice that is still the channel's own, or -1.
    int ChannelOf(VoiceId voice) const;
    // Forgets voices whose channel finished or went to a later voice.
    void Reap();
    void GoSilent(std::string reason);

    const Time& time_;
    bool open_ = false;
    std::string silentReason_;
    VoiceTable voices_;
    std::map<VoiceId, int> channelOf_;
    std::vector<VoiceId> ownerOf_;  // per mixer channel
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
