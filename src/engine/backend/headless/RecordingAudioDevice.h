#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceTable.h"
#include "engine/core/Time.h"

namespace engine {

// An audio device that plays nothing and writes down what it was asked, one
// line per call, for tests and scripted runs:
//   "start Sounds/BGM/Title loop gain=0.50", "start Sounds/SE/Tap once gain=1.00",
//   "gain Sounds/BGM/Title 0.25", "pause …", "resume …", "stop …".
// Voices follow the frame loop's game time. Calls on a voice that has ended
// are not written, nor gain changes too small to show in two decimals, so a
// transcript holds what would be heard rather than one line per frame.
class RecordingAudioDevice : public AudioDevice {
public:
    explicit RecordingAudioDevice(const Time& time) : time_(time) {}

    VoiceId Start(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    double VoicePosition(VoiceId voice) const override;

    const std::vector<std::string>& Calls() const { return calls_; }
    // Told of every voice that starts (clip path, looping); scripted runs put
    // it in their transcript.
    std::function<void(const std::string& clipPath, bool loop)> onStart;
    void ClearCalls() { calls_.clear(); }

    struct VoiceState {
        VoiceId id;
        std::string clipPath;
        bool loop;
        bool paused;
        float gain;
    };
    // The voices that have not ended, oldest first.
    std::vector<VoiceState> Voices() const;
    // The gain of a live voice; negative when it has ended.
    float GainOf(VoiceId voice) const;

private:
    double Now() const { return time_.time; }

    const Time& time_;
    VoiceTable voices_;
    std::vector<std::string> calls_;
};

}  // namespace engine
