#pragma once
#include <cstdint>
#include <vector>

// A mono sample buffer that simple instruments are added into: oscillators
// with an envelope and an optional pitch glide, and filtered noise. A looping
// buffer wraps whatever rings past its end back to its start, so the loop
// point is seamless.
class SynthBuffer {
public:
    enum class Wave { Sine, Triangle, Square, Pulse25, Pulse12, Saw };

    // Attack, decay and release in seconds; sustain as a level 0..1. The
    // release starts when the note's length is over.
    struct Envelope {
        double attack = 0.005;
        double decay = 0.1;
        double sustain = 0.7;
        double release = 0.05;
    };

    struct Tone {
        double start = 0;      // seconds
        double length = 0.25;  // seconds held, before the release
        double freq = 440;     // Hz at the start
        double freqEnd = 0;    // Hz at the end of the length; 0 = no glide
        Wave wave = Wave::Square;
        float amp = 0.3f;
        Envelope env;
        double vibratoHz = 0;
        double vibratoDepth = 0;  // fraction of the frequency
    };

    struct Noise {
        double start = 0;
        double length = 0.05;
        float amp = 0.2f;
        Envelope env{0.001, 0.03, 0.0, 0.02};
        // 0 = dark (strong low-pass) .. 1 = bright (no filtering)
        double brightness = 1.0;
        std::uint32_t seed = 1;
    };

    SynthBuffer(int sampleRate, double seconds, bool loop);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales the whole buffer so its loudest sample is at `peak` (0..1).
    void Normalize(float peak);
    std::vector<std::int16_t> ToPcm16() const;

    int SampleRate() const { return rate_; }
    std::size_t Frames() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    bool Loops() const { return loop_; }

    static double MidiToHz(double note);

private:
    // Index for a sample at `frame` frames from the start, wrapping for a
    // loop; -1 past the end of a one-shot buffer.
    long long Slot(long long frame) const;
    static double EnvelopeAt(const Envelope& env, double t, double length);

    int rate_;
    bool loop_;
    std::vector<float> samples_;
};
