/*
 * Mixes tones and noise as floating-point samples into one mono buffer and turns the result into
 * 16-bit values. Each Add walks the frames of its sound, asks Slot where a frame lands and sums in
 * the wave times EnvelopeAt, so sounds overlap and the sum may pass 1. Normalize therefore belongs
 * after the last Add, and ToPcm16 comes last, clipping whatever is still out of range.
 */
#include "SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTau = 6.283185307179586;

// Rounds the corners of a naive step so square and saw waves alias less at a
// low sample rate (the usual polynomial band-limited step).
double PolyBlep(double t, double dt) {
    // t is the phase within a cycle and dt the phase step per frame, so only samples within one
    // step of the jump change. At t = 0 the result is -1, which pulls a square's +1 to 0, the
    // middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // The shift moves the falling edge to phase 0, where PolyBlep expects its jump: with duty
    // 0.25, phase 0.25 becomes 0.
    v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
    return v;
}

double Oscillator(SynthBuffer::Wave wave, double phase, double dt) {
    switch (wave) {
        case SynthBuffer::Wave::Sine: return std::sin(kTau * phase);
        case SynthBuffer::Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case SynthBuffer::Wave::Square: return PulseWave(phase, dt, 0.5);
        case SynthBuffer::Wave::Pulse25: return PulseWave(phase, dt, 0.25);
        case SynthBuffer::Wave::Pulse12: return PulseWave(phase, dt, 0.125);
        case SynthBuffer::Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    }
    return 0.0;
}

}  // namespace

SynthBuffer::SynthBuffer(int sampleRate, double seconds, bool loop)
    : rate_(sampleRate), loop_(loop), samples_(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate)), 0.0f) {}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractional notes fall in between.
double SynthBuffer::MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

long long SynthBuffer::Slot(long long frame) const {
    const auto n = static_cast<long long>(samples_.size());
    if (n == 0) return -1;
    // The second modulo brings negative frames into range: with n = 100, frame -1 becomes 99.
    if (loop_) return ((frame % n) + n) % n;
    return frame >= 0 && frame < n ? frame : -1;
}

double SynthBuffer::EnvelopeAt(const Envelope& env, double t, double length) {
    auto held = [&](double u) {
        if (u < env.attack) return env.attack > 0 ? u / env.attack : 1.0;
        u -= env.attack;
        if (u < env.decay) return 1.0 - (1.0 - env.sustain) * (env.decay > 0 ? u / env.decay : 1.0);
        return env.sustain;
    };
    if (t < length) return held(t);
    // The release falls from the level actually reached, so a note cut short does not jump. With
    // attack 0.1 and length 0.05 it starts at 0.5.
    const double atRelease = held(length);
    const double r = t - length;
    if (env.release <= 0 || r >= env.release) return 0.0;
    return atRelease * (1.0 - r / env.release);
}

void SynthBuffer::Add(const Tone& tone) {
    // Partials near or above half the sample rate would only fold back as noise.
    if (tone.freq >= 0.45 * rate_ || (tone.freqEnd > 0 && tone.freqEnd >= 0.45 * rate_)) return;
    const double total = tone.length + tone.env.release;
    const auto first = static_cast<long long>(std::lround(tone.start * rate_));
    const auto count = static_cast<long long>(std::ceil(total * rate_));
    double phase = 0.0;
    // An exponential glide covers equal musical intervals in equal times: 440 to 880 Hz passes
    // about 622 Hz halfway. Past the length, the end pitch holds through the release.
    const double glide = tone.freqEnd > 0 && tone.length > 0 ? std::log(tone.freqEnd / tone.freq) / tone.length : 0.0;
    for (long long i = 0; i < count; ++i) {
        const long long slot = Slot(first + i);
        const double t = static_cast<double>(i) / rate_;
        double f = tone.freq * std::exp(glide * std::min(t, tone.length));
        if (tone.vibratoDepth > 0) f *= 1.0 + tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * t);
        const double dt = f / rate_;
        if (slot >= 0) {
            const double v = Oscillator(tone.wave, phase, dt) * EnvelopeAt(tone.env, t, tone.length) * tone.amp;
            samples_[static_cast<std::size_t>(slot)] += static_cast<float>(v);
        }
        // Phase is summed step by step, so a changing pitch causes no clicks. It also advances for
        // frames outside the buffer.
        phase += dt;
        phase -= std::floor(phase);
    }
}

void SynthBuffer::Add(const Noise& noise) {
    const double total = noise.length + noise.env.release;
    const auto first = static_cast<long long>(std::lround(noise.start * rate_));
    const auto count = static_cast<long long>(std::ceil(total * rate_));
    // A zero state would stay zero through the shifts below, leaving no noise at all.
    std::uint32_t x = noise.seed ? noise.seed : 1u;
    // The lower limit of 0.02 keeps the filter moving; at 0 it would never leave silence.
    const double keep = 1.0 - std::clamp(noise.brightness, 0.02, 1.0);  // one-pole low-pass
    double low = 0.0;
    for (long long i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = static_cast<double>(x) / 2147483648.0 - 1.0;
        low = keep * low + (1.0 - keep) * white;
        const long long slot = Slot(first + i);
        if (slot < 0) continue;
        const double t = static_cast<double>(i) / rate_;
        samples_[static_cast<std::size_t>(slot)] += static_cast<float>(low * EnvelopeAt(noise.env, t, noise.length) * noise.amp);
    }
}

void SynthBuffer::Normalize(float peak) {
    float most = 0.0f;
    for (float s : samples_) most = std::max(most, std::fabs(s));
    // An empty or silent buffer has no peak to divide by.
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (float& s : samples_) s *= k;
}

std::vector<std::int16_t> SynthBuffer::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float s = std::clamp(samples_[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}
