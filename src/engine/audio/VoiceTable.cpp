/*
 * Computes where each voice stands from timestamps instead of counting frames. Add stamps the
 * start, Pause and Resume collect the time to leave out, and Elapsed derives everything else from
 * these. Callers pass the current time in, so it must come from one clock.
 */
#include "engine/audio/VoiceTable.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

double VoiceTable::Voice::Elapsed(double now) const {
    const double until = paused ? pausedAt : now;
    // Started at 10, paused from 12 to 15 and asked at 16, a voice has sounded for 16 − 10 − 3 = 3
    // seconds.
    const double e = until - startedAt - pausedTotal;
    return e > 0 ? e : 0.0;
}

double VoiceTable::Voice::Position(double now) const {
    const double e = Elapsed(now);
    if (duration <= 0) return 0.0;
    if (loop) return std::fmod(e, duration);
    return e < duration ? e : duration;
}

VoiceId VoiceTable::Add(const AudioClip& clip, bool loop, float gain, double now, bool endsByClock) {
    // Pruning here keeps ended voices that nobody looks up from piling up.
    Prune(now);
    const VoiceId id = next_++;
    Voice v;
    v.clipPath = clip.Path();
    v.file = clip.File();
    v.duration = clip.Duration();
    v.loop = loop;
    v.gain = gain;
    v.startedAt = now;
    v.endsByClock = endsByClock;
    voices_.emplace(id, std::move(v));
    return id;
}

VoiceTable::Voice* VoiceTable::Find(VoiceId id, double now) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (it->second.Ended(now)) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

// The const lookup hides an ended voice but leaves it in the map.
const VoiceTable::Voice* VoiceTable::Find(VoiceId id, double now) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.Ended(now)) return nullptr;
    return &it->second;
}

void VoiceTable::Pause(Voice& v, double now) {
    if (v.paused) return;
    v.paused = true;
    v.pausedAt = now;
}

void VoiceTable::Resume(Voice& v, double now) {
    if (!v.paused) return;
    v.paused = false;
    v.pausedTotal += now - v.pausedAt;
}

void VoiceTable::Prune(double now) {
    std::erase_if(voices_, [now](const auto& kv) { return kv.second.Ended(now); });
}

}  // namespace engine
