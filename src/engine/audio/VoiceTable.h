#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Voices followed by the game's clock rather than by a sound card: a voice
// that does not loop ends once its clip's duration has passed (paused time
// not counted). The recording device and a device without sound use it.
class VoiceTable {
public:
    struct Voice {
        std::string clipPath;
        std::filesystem::path file;
        double duration = 0.0;
        bool loop = false;
        float gain = 0.0f;
        bool paused = false;
        double startedAt = 0.0;
        double pausedAt = 0.0;
        double pausedTotal = 0.0;
        // False for a voice whose end a sound card reports instead.
        bool endsByClock = true;

        // Seconds of sound heard so far, not wrapped for a loop.
        double Elapsed(double now) const;
        bool Ended(double now) const { return endsByClock && !loop && Elapsed(now) >= duration; }
        double Position(double now) const;
    };

    VoiceId Add(const AudioClip& clip, bool loop, float gain, double now, bool endsByClock = true);
    // The voice while it exists and has not ended; ended voices are dropped.
    Voice* Find(VoiceId id, double now);
    const Voice* Find(VoiceId id, double now) const;
    void Pause(Voice& v, double now);
    void Resume(Voice& v, double now);
    void Remove(VoiceId id) { voices_.erase(id); }
    // Drops every voice that has ended.
    void Prune(double now);
    const std::map<VoiceId, Voice>& All() const { return voices_; }

private:
    VoiceId next_ = 1;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
