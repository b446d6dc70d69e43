/*
 * Turns device calls into text lines while a voice table keeps the state a real device would have.
 * Each call looks its voice up at the current game time first, so one that has ended is ignored.
 * Queries read the same table and write no line.
 */
#include "engine/backend/headless/RecordingAudioDevice.h"

#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

std::string TwoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

}  // namespace

VoiceId RecordingAudioDevice::Start(const AudioClip& clip, bool loop, float gain) {
    calls_.push_back("start " + clip.Path() + (loop ? " loop" : " once") + " gain=" + TwoDecimals(gain));
    // The listener runs before the voice is in the table, so Voices() does not list it yet.
    if (onStart) onStart(clip.Path(), loop);
    return voices_.Add(clip, loop, gain, Now());
}

void RecordingAudioDevice::SetGain(VoiceId voice, float gain) {
    auto* v = voices_.Find(voice, Now());
    if (!v) return;
    // The comparison is with the last gain set, as printed: 0.500 to 0.504 writes nothing, and a
    // further step to 0.506 writes 0.51. The gain is stored either way.
    const bool shows = TwoDecimals(gain) != TwoDecimals(v->gain);
    v->gain = gain;
    if (shows) calls_.push_back("gain " + v->clipPath + " " + TwoDecimals(gain));
}

void RecordingAudioDevice::Pause(VoiceId voice) {
    auto* v = voices_.Find(voice, Now());
    if (!v || v->paused) return;
    voices_.Pause(*v, Now());
    calls_.push_back("pause " + v->clipPath);
}

void RecordingAudioDevice::Resume(VoiceId voice) {
    auto* v = voices_.Find(voice, Now());
    if (!v || !v->paused) return;
    voices_.Resume(*v, Now());
    calls_.push_back("resume " + v->clipPath);
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    auto* v = voices_.Find(voice, Now());
    if (!v) return;
    // The line is written before the removal, which destroys what v points to.
    calls_.push_back("stop " + v->clipPath);
    voices_.Remove(voice);
}

bool RecordingAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const auto* v = voices_.Find(voice, Now());
    return v && !v->paused;
}

double RecordingAudioDevice::VoicePosition(VoiceId voice) const {
    const auto* v = voices_.Find(voice, Now());
    return v ? v->Position(Now()) : 0.0;
}

std::vector<RecordingAudioDevice::VoiceState> RecordingAudioDevice::Voices() const {
    std::vector<VoiceState> out;
    // The table may still hold ended voices, so they are filtered here. Ids grow with each start,
    // which makes map order start order.
    for (const auto& [id, v] : voices_.All())
        if (!v.Ended(Now())) out.push_back({id, v.clipPath, v.loop, v.paused, v.gain});
    return out;
}

float RecordingAudioDevice::GainOf(VoiceId voice) const {
    const auto* v = voices_.Find(voice, Now());
    return v ? v->gain : -1.0f;
}

}  // namespace engine
