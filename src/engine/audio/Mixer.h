#pragma once
#include <array>
#include <string_view>

#include "engine/scene/Application.h"

namespace engine {

// The mixer group a source plays through.
enum class AudioGroup { BGM, SE };

// Levels by name in decibels: "Master", "BGM" and "SE". A source is heard at
// its own volume × its group's gain × the master gain. −80 dB is silence (a
// gain of exactly 0); levels are kept within [−80, 20] dB.
class Mixer : public Service {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // False (and nothing changes) for an unknown name or a value that is not a
    // number; otherwise the level is set, clamped to [−80, 20].
    bool SetFloat(std::string_view name, float decibels);
    // False for an unknown name; otherwise the level in decibels.
    bool GetFloat(std::string_view name, float& decibels) const;

    float Level(AudioGroup group) const;
    float MasterLevel() const { return levels_[kMaster]; }
    // Group gain × master gain, before any clamping.
    float GroupGain(AudioGroup group) const;

    // 10^(dB / 20); exactly 0 at −80 dB and below.
    static float DecibelsToGain(float decibels);
    static const char* GroupName(AudioGroup group);

private:
    static constexpr int kMaster = 0;
    static int IndexOf(std::string_view name);
    static int IndexOf(AudioGroup group) { return group == AudioGroup::BGM ? 1 : 2; }

    std::array<float, 3> levels_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
