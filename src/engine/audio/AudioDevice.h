#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/scene/Application.h"

namespace engine {

class AudioClip;

// One playing sound on the device; 0 is no voice.
using VoiceId = std::uint64_t;

// Where sound is played. Gains arrive already mixed and clamped to [0, 1].
// Every operation on a voice that has ended or was never started does nothing.
class AudioDevice : public Service {
public:
    // Starts the clip from its beginning; a looping voice plays until stopped.
    virtual VoiceId Start(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // True while the voice sounds: started, not paused, not stopped, and (for a
    // voice that does not loop) not yet at the end of its clip.
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is gone.
    virtual double VoicePosition(VoiceId voice) const = 0;

    // The length of a sound file the clip loader cannot measure itself (OGG);
    // 0 when the device cannot tell.
    virtual double MeasureDuration(const std::filesystem::path&) { return 0.0; }
    // The file's decoded sound is no longer needed (its clip was unloaded).
    virtual void Release(const std::filesystem::path&) {}
    // True when nothing is heard (no sound card, or a test device).
    virtual bool IsSilent() const { return true; }
};

}  // namespace engine
