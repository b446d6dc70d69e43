/*
 * Keeps three decibel levels in one array and turns them into linear gains, finding a level by
 * name or by group.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The order is the index into levels_: 0, 1 and 2 must match kMaster and the group overload of
// IndexOf.
constexpr std::string_view kNames[] = {"Master", "BGM", "SE"};
}

int Mixer::IndexOf(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

bool Mixer::SetFloat(std::string_view name, float decibels) {
    const int i = IndexOf(name);
    // NaN is refused here because std::clamp would let it through.
    if (i < 0 || std::isnan(decibels)) return false;
    levels_[static_cast<std::size_t>(i)] = std::clamp(decibels, kSilenceDb, kMaxDb);
    return true;
}

bool Mixer::GetFloat(std::string_view name, float& decibels) const {
    const int i = IndexOf(name);
    if (i < 0) return false;
    decibels = levels_[static_cast<std::size_t>(i)];
    return true;
}

float Mixer::Level(AudioGroup group) const { return levels_[static_cast<std::size_t>(IndexOf(group))]; }

float Mixer::GroupGain(AudioGroup group) const {
    return DecibelsToGain(Level(group)) * DecibelsToGain(levels_[kMaster]);
}

float Mixer::DecibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= kSilenceDb) return 0.0f;
    // For example, −20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

const char* Mixer::GroupName(AudioGroup group) { return group == AudioGroup::BGM ? "BGM" : "SE"; }

}  // namespace engine
