/*
 * Builds short sounds purely by synthesis. Each effect creates a SynthBuffer, adds tones and noise
 * at chosen start times and returns it through Done, which sets the final peak. Most pitches are
 * MIDI note numbers that Note turns into frequencies; the cheers give hertz and go through Sing
 * and Vowel instead. Each buffer is longer than the end of its last note, which leaves time for
 * the fade, so moving or lengthening a note may call for a longer buffer.
 */
#include "SoundEffects.h"

#include <cmath>
#include <initializer_list>

namespace effects {

namespace {

using Wave = SynthBuffer::Wave;
using Tone = SynthBuffer::Tone;
using Noise = SynthBuffer::Noise;
using Envelope = SynthBuffer::Envelope;

double Hz(double midi) { return SynthBuffer::MidiToHz(midi); }

// Fields not set here keep the defaults of Tone. Callers that want a glide, vibrato or an
// off-scale frequency change the returned tone before adding it.
Tone Note(double start, double length, double midi, Wave wave, float amp, Envelope env) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = Hz(midi);
    t.wave = wave;
    t.amp = amp;
    t.env = env;
    return t;
}

// A bell: a sine with a quieter, slightly inharmonic partial, long decay.
void Bell(SynthBuffer& b, double start, double midi, float amp, double ring) {
    const Envelope env{0.002, ring, 0.0, 0.05};
    b.Add(Note(start, ring, midi, Wave::Sine, amp, env));
    Tone partial = Note(start, ring * 0.6, midi, Wave::Sine, amp * 0.35f, env);
    // Set in hertz because this partial falls on no MIDI note: for note 81 it is 880 * 2.76, about
    // 2429 Hz. The uneven ratio gives the metallic colour.
    partial.freq = Hz(midi) * 2.76;
    b.Add(partial);
    b.Add(Note(start, ring * 0.8, midi + 12, Wave::Triangle, amp * 0.25f, env));
}

// Normalizing comes last, after all layers are in, so the amps within an effect set its balance
// and peak sets its overall level.
SynthBuffer Done(SynthBuffer b, float peak = 0.9f) {
    b.Normalize(peak);
    return b;
}

}  // namespace

SynthBuffer Click(int rate) {
    SynthBuffer b(rate, 0.06, false);
    b.Add(Note(0, 0.012, 96, Wave::Square, 0.5f, {0.0005, 0.012, 0.0, 0.01}));
    Noise n;
    n.length = 0.008;
    n.amp = 0.3f;
    n.env = {0.0002, 0.008, 0.0, 0.004};
    b.Add(n);
    return Done(std::move(b), 0.7f);
}

SynthBuffer BackBlip(int rate) {
    SynthBuffer b(rate, 0.2, false);
    b.Add(Note(0.0, 0.05, 79, Wave::Pulse25, 0.4f, {0.002, 0.05, 0.3, 0.02}));
    // The second note is seven semitones lower and starts 0.02 s after the first one's length is
    // over, so the two stay separate.
    b.Add(Note(0.07, 0.06, 72, Wave::Pulse25, 0.4f, {0.002, 0.06, 0.3, 0.03}));
    return Done(std::move(b), 0.7f);
}

SynthBuffer DingDong(int rate) {
    SynthBuffer b(rate, 0.9, false);
    Bell(b, 0.0, 76, 0.5f, 0.35);  // E5
    Bell(b, 0.18, 81, 0.5f, 0.6);  // A5
    return Done(std::move(b));
}

SynthBuffer BrightChime(int rate) {
    SynthBuffer b(rate, 1.0, false);
    double t = 0;
    for (double m : {84.0, 88.0, 91.0}) {  // C6 E6 G6
        b.Add(Note(t, 0.06, m, Wave::Triangle, 0.4f, {0.002, 0.06, 0.4, 0.05}));
        t += 0.06;
    }
    Bell(b, t, 96, 0.6f, 0.7);  // C7
    b.Add(Note(t, 0.5, 84, Wave::Triangle, 0.25f, {0.003, 0.5, 0.0, 0.1}));
    return Done(std::move(b));
}

SynthBuffer LowBuzz(int rate) {
    SynthBuffer b(rate, 0.6, false);
    const Envelope env{0.005, 0.1, 0.8, 0.08};
    b.Add(Note(0, 0.45, 45, Wave::Square, 0.4f, env));  // A2
    Tone detuned = Note(0, 0.45, 45, Wave::Saw, 0.3f, env);
    // Almost a semitone sharp: 110 Hz against about 116 Hz makes the two layers beat roughly six
    // times a second, which gives the buzz its roughness.
    detuned.freq *= 1.055;
    b.Add(detuned);
    return Done(std::move(b), 0.65f);
}

SynthBuffer SadFall(int rate) {
    SynthBuffer b(rate, 1.35, false);
    double t = 0;
    for (double m : {70.0, 69.0, 67.0}) {
        b.Add(Note(t, 0.22, m, Wave::Triangle, 0.45f, {0.01, 0.1, 0.7, 0.08}));
        t += 0.25;
    }
    Tone last = Note(t, 0.3, 63, Wave::Triangle, 0.45f, {0.01, 0.2, 0.6, 0.2});
    last.freqEnd = Hz(61);
    last.vibratoHz = 5;
    last.vibratoDepth = 0.01;
    b.Add(last);
    return Done(std::move(b), 0.8f);
}

SynthBuffer ClearJingle(int rate) {
    SynthBuffer b(rate, 1.6, false);
    const Envelope env{0.005, 0.08, 0.7, 0.06};
    double t = 0;
    for (double m : {72.0, 76.0, 79.0, 84.0}) {
        b.Add(Note(t, 0.1, m, Wave::Square, 0.3f, env));
        t += 0.12;
    }
    // The four notes of the run return together as a chord at t = 0.48. Each is quieter than in
    // the run because they add up, along with the bass two octaves below the lowest.
    for (double m : {72.0, 76.0, 79.0, 84.0}) b.Add(Note(t, 0.6, m, Wave::Pulse25, 0.18f, {0.01, 0.3, 0.5, 0.3}));
    b.Add(Note(t, 0.6, 48, Wave::Triangle, 0.4f, {0.01, 0.3, 0.6, 0.3}));
    return Done(std::move(b));
}

SynthBuffer PerfectJingle(int rate) {
    SynthBuffer b(rate, 2.2, false);
    const Envelope env{0.005, 0.08, 0.7, 0.06};
    double t = 0;
    for (double m : {72.0, 76.0, 79.0, 84.0, 88.0, 91.0}) {
        b.Add(Note(t, 0.09, m, Wave::Square, 0.28f, env));
        t += 0.1;
    }
    for (double m : {72.0, 76.0, 79.0, 84.0, 88.0}) b.Add(Note(t, 0.9, m, Wave::Pulse25, 0.15f, {0.01, 0.4, 0.5, 0.4}));
    b.Add(Note(t, 0.9, 48, Wave::Triangle, 0.4f, {0.01, 0.4, 0.6, 0.4}));
    // Pitches cycle through 96, 100 and 104. The last bell starts at 0.6 + 0.56 = 1.16 s and rings
    // to 1.46 s, just inside the chord, which ends at 1.5 s.
    for (int i = 0; i < 8; ++i) Bell(b, t + 0.08 * i, 96 + (i % 3) * 4, 0.18f, 0.3);
    return Done(std::move(b));
}

SynthBuffer AlarmBeeps(int rate) {
    SynthBuffer b(rate, 1.0, false);
    for (int i = 0; i < 3; ++i) {
        b.Add(Note(i * 0.28, 0.16, 81, Wave::Square, 0.35f, {0.002, 0.02, 0.9, 0.02}));
        b.Add(Note(i * 0.28, 0.16, 93, Wave::Pulse25, 0.12f, {0.002, 0.02, 0.9, 0.02}));
    }
    return Done(std::move(b), 0.6f);
}

SynthBuffer FallingGong(int rate) {
    SynthBuffer b(rate, 1.6, false);
    Tone t = Note(0, 1.2, 57, Wave::Triangle, 0.5f, {0.005, 1.2, 0.0, 0.2});
    t.freqEnd = Hz(45);
    b.Add(t);
    Tone s = Note(0, 1.0, 64, Wave::Sine, 0.3f, {0.005, 1.0, 0.0, 0.2});
    // Both tones drop an octave, but this one takes 1.0 s and the lower one 1.2 s, so the interval
    // between them shifts during the fall.
    s.freqEnd = Hz(52);
    b.Add(s);
    Noise n;
    n.length = 0.3;
    n.amp = 0.12f;
    n.brightness = 0.15;
    n.env = {0.002, 0.3, 0.0, 0.1};
    b.Add(n);
    return Done(std::move(b), 0.85f);
}

SynthBuffer RisingSparkle(int rate) {
    SynthBuffer b(rate, 1.5, false);
    const double scale[] = {0, 2, 4, 7, 9};
    double t = 0;
    for (int i = 0; i < 15; ++i) {
        // Five scale steps make up an octave: i = 7 gives 72 + 12 + 4 = 88, and the last, i = 14,
        // gives 105.
        const double m = 72 + 12 * (i / 5) + scale[i % 5];
        Bell(b, t, m, 0.25f, 0.25);
        t += 0.05;
    }
    Bell(b, t, 103, 0.4f, 0.6);
    return Done(std::move(b));
}

SynthBuffer RefillSweep(int rate) {
    SynthBuffer b(rate, 1.1, false);
    Tone sweep = Note(0, 0.5, 60, Wave::Saw, 0.25f, {0.05, 0.0, 1.0, 0.05});
    sweep.freqEnd = Hz(84);
    b.Add(sweep);
    Noise n;
    n.length = 0.5;
    n.amp = 0.1f;
    n.brightness = 0.4;
    n.env = {0.3, 0.0, 1.0, 0.1};
    b.Add(n);
    for (double m : {72.0, 76.0, 79.0}) b.Add(Note(0.5, 0.3, m, Wave::Triangle, 0.3f, {0.005, 0.2, 0.5, 0.2}));
    return Done(std::move(b));
}

SynthBuffer Shimmer(int rate) {
    SynthBuffer b(rate, 1.3, false);
    for (double m : {79.0, 83.0, 86.0, 91.0}) {
        Tone t = Note(0, 0.8, m, Wave::Triangle, 0.22f, {0.05, 0.5, 0.4, 0.3});
        t.vibratoHz = 7;
        t.vibratoDepth = 0.004;
        b.Add(t);
    }
    // The bells alternate between 98 and 93. The last starts at 0.5 s and so ends together with
    // the held chord at 0.8 s.
    for (int i = 0; i < 6; ++i) Bell(b, 0.05 + i * 0.09, 98 - (i % 2) * 5, 0.15f, 0.3);
    return Done(std::move(b));
}

SynthBuffer StartWhoosh(int rate) {
    SynthBuffer b(rate, 0.9, false);
    Noise n;
    n.length = 0.3;
    n.amp = 0.3f;
    n.brightness = 0.25;
    n.env = {0.25, 0.0, 1.0, 0.05};
    b.Add(n);
    Tone up = Note(0, 0.3, 55, Wave::Square, 0.15f, {0.2, 0.0, 1.0, 0.03});
    up.freqEnd = Hz(79);
    b.Add(up);
    // Enters at 0.3 s, the moment the rising tone ends, so the two times have to change together.
    Bell(b, 0.3, 84, 0.5f, 0.5);
    return Done(std::move(b));
}

SynthBuffer Twinkle(int rate) {
    SynthBuffer b(rate, 0.8, false);
    double t = 0;
    for (double m : {91.0, 88.0, 95.0, 91.0, 100.0}) {
        Bell(b, t, m, 0.3f, 0.25);
        t += 0.06;
    }
    return Done(std::move(b));
}

SynthBuffer Fanfare(int rate) {
    SynthBuffer b(rate, 2.3, false);
    const Envelope brass{0.02, 0.1, 0.8, 0.08};
    struct Step {
        double start, length, midi;
    };
    const Step tune[] = {{0.0, 0.12, 67}, {0.15, 0.12, 67}, {0.3, 0.12, 67}, {0.45, 0.5, 72},
                         {1.0, 0.18, 70}, {1.2, 0.18, 72}, {1.4, 0.6, 76}};
    for (const Step& s : tune) {
        Tone t = Note(s.start, s.length, s.midi, Wave::Square, 0.25f, brass);
        if (s.length > 0.3) {
            t.vibratoHz = 6;
            t.vibratoDepth = 0.008;
        }
        b.Add(t);
        b.Add(Note(s.start, s.length, s.midi - 12, Wave::Pulse25, 0.15f, brass));
    }
    // Bass under the last note of the tune; its start and length repeat that step's 1.4 and 0.6
    // and have to follow it.
    b.Add(Note(1.4, 0.6, 48, Wave::Triangle, 0.4f, {0.01, 0.3, 0.7, 0.2}));
    return Done(std::move(b));
}

SynthBuffer WheelTicks(int rate) {
    // Four ticks a loop, the first a little louder, wrapping seamlessly.
    SynthBuffer b(rate, 0.4, true);
    // Four ticks 0.1 s apart fill the 0.4 s loop exactly, so the gap across the wrap equals the
    // others. A new count or spacing needs a new buffer length.
    for (int i = 0; i < 4; ++i) {
        b.Add(Note(i * 0.1, 0.01, 88, Wave::Square, i == 0 ? 0.45f : 0.3f, {0.0005, 0.01, 0.0, 0.008}));
        Noise n;
        n.start = i * 0.1;
        n.length = 0.006;
        n.amp = 0.2f;
        n.env = {0.0002, 0.006, 0.0, 0.004};
        // A seed of its own for each tick, 11 to 14, keeps the noise bursts from being identical.
        n.seed = static_cast<std::uint32_t>(11 + i);
        b.Add(n);
    }
    return Done(std::move(b), 0.7f);
}

SynthBuffer WheelStop(int rate) {
    SynthBuffer b(rate, 1.2, false);
    Bell(b, 0, 84, 0.5f, 0.9);
    Bell(b, 0, 91, 0.3f, 0.9);
    return Done(std::move(b));
}

}  // namespace effects

// The three cheers after a run of correct answers: sung vowels, each a few
// syllables on a rising contour. A vowel is built from the harmonics of its
// pitch, weighted by two formant peaks, which is enough to read as a voice.
namespace effects {

namespace {

void Vowel(SynthBuffer& b, double start, double length, double f0, double f0End, double f1, double f2, float amp) {
    for (int h = 1; h <= 24; ++h) {
        const double f = f0 * h;
        // Harmonics near a formant come out loud: for kI at 300 Hz the first weighs about 1.0 and
        // the eighth, at 2400 Hz, about 0.45. The 0.04 / h term keeps a trace of the lowest ones
        // elsewhere. The weight follows the starting pitch and stays fixed during the glide.
        const double w = std::exp(-std::pow((f - f1) / 110.0, 2)) + 0.6 * std::exp(-std::pow((f - f2) / 180.0, 2)) +
                         0.04 / h;
        // From the fifth harmonic on, 0.04 / h is below this limit, so a harmonic is kept only
        // when it lies near a formant.
        if (w < 0.01) continue;
        Tone t;
        t.start = start;
        t.length = length;
        t.freq = f;
        t.freqEnd = f0End * h;
        t.wave = Wave::Sine;
        t.amp = amp * static_cast<float>(w);
        t.env = {0.02, 0.05, 0.85, 0.06};
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.012;
        b.Add(t);
    }
}

// Formants (F1, F2) of the Japanese vowels, roughly, for a bright voice.
constexpr double kA[2] = {800, 1250}, kI[2] = {320, 2500}, kU[2] = {380, 1400}, kE[2] = {520, 2000},
                 kO[2] = {520, 900};

// vowel points to a pair of formants such as kA and is not copied, so the pair must outlive the
// call to Sing. The pitch glides from f0 to f0End, in hertz.
struct Syllable {
    const double* vowel;
    double length, f0, f0End;
};

SynthBuffer Sing(int rate, std::initializer_list<Syllable> syllables) {
    // With the 0.15 added below, 0.23 s remain after the last syllable: syllables of 0.54 s in
    // total run from 0.02 to 0.56 s in a buffer of 0.79 s.
    double total = 0.1;
    for (const auto& s : syllables) total += s.length;
    SynthBuffer b(rate, total + 0.15, false);
    double at = 0.02;
    for (const auto& s : syllables) {
        Vowel(b, at, s.length, s.f0, s.f0End, s.vowel[0], s.vowel[1], 0.3f);
        Noise n;  // a consonant's breath at each onset
        n.start = at;
        n.length = 0.03;
        n.amp = 0.08f;
        n.brightness = 0.8;
        b.Add(n);
        at += s.length;
    }
    return Done(std::move(b), 0.85f);
}

}  // namespace

SynthBuffer CheerNice(int rate) {  // "i-i-ne!"
    // The second syllable picks up at the 320 Hz where the first ended; the jump to 380 Hz then
    // sets off the long last one.
    return Sing(rate, {{kI, 0.12, 300, 320}, {kI, 0.12, 320, 340}, {kE, 0.3, 380, 440}});
}

SynthBuffer CheerGreat(int rate) {  // "su-go-i!"
    return Sing(rate, {{kU, 0.12, 280, 300}, {kO, 0.14, 320, 340}, {kI, 0.3, 400, 470}});
}

SynthBuffer CheerKeepGoing(int rate) {  // "so-no-cho-u-shi!"
    // As in the other cheers, the last syllable is the longest and reaches the highest pitch.
    return Sing(rate, {{kO, 0.1, 300, 310}, {kO, 0.1, 310, 330}, {kO, 0.12, 340, 350}, {kU, 0.08, 350, 360},
                       {kI, 0.28, 400, 460}});
}

}  // namespace effects
