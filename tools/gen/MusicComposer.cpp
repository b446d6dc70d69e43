#include "MusicComposer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class NameRandom {
public:
    explicit NameRandom(std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : name) {
            h ^= c;
            h *= 1099511628211ull;
        }
        state_ = h ? h : 1;
    }
    std::uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 2685821657736338717ull) >> 32);
    }
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Semitones above the tonic of a scale step (any integer; 7 is the octave).
int StepToSemitone(int step, bool minor) {
    const int* scale = minor ? kMinor : kMajor;
    int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    int degree = step - octave * 7;
    return octave * 12 + scale[degree];
}

// Scale steps of a triad on a degree.
std::array<int, 3> Triad(int degree) { return {degree, degree + 2, degree + 4}; }

// The chord tone nearest a scale step, in any octave.
int NearestChordTone(int step, int degree) {
    int best = step, bestDistance = 1000;
    for (int octave = -2; octave <= 3; ++octave)
        for (int tone : Triad(degree)) {
            const int candidate = tone + octave * 7;
            const int d = std::abs(candidate - step);
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
    return best;
}

// One bar of melody rhythm on an eighth-note grid: 1 = a note starts.
constexpr std::array<std::array<int, 8>, 6> kRhythms{{
    {1, 0, 1, 1, 1, 0, 1, 0},
    {1, 1, 1, 0, 1, 1, 1, 0},
    {1, 0, 0, 1, 1, 0, 1, 1},
    {1, 0, 1, 0, 1, 1, 1, 0},
    {1, 1, 0, 1, 1, 0, 1, 0},
    {1, 0, 1, 1, 0, 1, 1, 0},
}};

struct Note {
    int slot;    // eighth-note index from the start
    int length;  // in eighths
    int step;    // scale step from the tonic
};

std::vector<Note> Melody(NameRandom& rnd, const MusicStyle& style) {
    // A two-bar phrase, answered by a varied copy, makes four bars; the second
    // half of a longer tune repeats the first with a new ending.
    const int phraseBars = 2;
    std::array<int, 2> rhythm{rnd.Below(6), rnd.Below(6)};
    std::vector<Note> notes;
    int step = 2 + rnd.Below(3);  // start around the third to fifth
    const int slotsPerBar = 8;
    for (int bar = 0; bar < style.bars; ++bar) {
        const int degree = style.progression[static_cast<std::size_t>(bar % 4)];
        const auto& r = kRhythms[static_cast<std::size_t>(rhythm[static_cast<std::size_t>(bar % phraseBars)])];
        const bool lastBar = bar == style.bars - 1;
        const bool repeatFirstHalf = style.bars >= 8 && bar >= style.bars / 2 && !lastBar && bar % 4 != 3;
        if (repeatFirstHalf) {
            // Copy the bar from the first half.
            const int from = bar - style.bars / 2;
            for (const Note& n : std::vector<Note>(notes))
                if (n.slot / slotsPerBar == from) notes.push_back({n.slot + style.bars / 2 * slotsPerBar, n.length, n.step});
            continue;
        }
        for (int i = 0; i < slotsPerBar; ++i) {
            if (!r[static_cast<std::size_t>(i)]) continue;
            if (lastBar && i >= 4) {
                // End on a long tonic that leads back into the first bar.
                if (i == 4) notes.push_back({bar * slotsPerBar + 4, 4, NearestChordTone(step, 0)});
                continue;
            }
            if (i % 2 == 0) {
                step = NearestChordTone(step + rnd.Below(5) - 2, degree);
            } else {
                step += rnd.Chance(50) ? 1 : -1;
            }
            step = std::clamp(step, -1, 11);
            int length = 1;
            while (i + length < slotsPerBar && !r[static_cast<std::size_t>(i + length)]) ++length;
            if (length > 1 && rnd.Chance(25)) --length;  // a short rest now and then
            notes.push_back({bar * slotsPerBar + i, length, step});
        }
    }
    std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.slot < b.slot; });
    return notes;
}

}  // namespace

SynthBuffer ComposeMusic(std::string_view name, const MusicStyle& style, int sampleRate) {
    using Wave = SynthBuffer::Wave;
    NameRandom rnd(name);
    const double beat = 60.0 / style.bpm;
    const double eighth = beat / 2;
    const double barSeconds = beat * 4;
    SynthBuffer out(sampleRate, barSeconds * style.bars, /*loop=*/true);
    auto hz = [&](int step, int octave) {
        return SynthBuffer::MidiToHz(style.rootNote + octave * 12 + StepToSemitone(step, style.minor));
    };

    // Melody.
    for (const Note& n : Melody(rnd, style)) {
        SynthBuffer::Tone t;
        t.start = n.slot * eighth;
        t.length = n.length * eighth * 0.85;
        t.freq = hz(n.step, 0);
        t.wave = style.lead;
        t.amp = style.leadLevel;
        t.env = {0.01, 0.12, 0.6, 0.08};
        if (n.length >= 3) {
            t.vibratoHz = 5.5;
            t.vibratoDepth = 0.006;
        }
        out.Add(t);
        // A quiet echo one eighth later gives the lead some room.
        t.start += eighth * 1.5;
        t.amp *= 0.25f;
        out.Add(t);
    }

    // Bass and arpeggio, one chord a bar.
    const int arpPattern = rnd.Below(3);
    for (int bar = 0; bar < style.bars; ++bar) {
        const int degree = style.progression[static_cast<std::size_t>(bar % 4)];
        const auto chord = Triad(degree);
        const double t0 = bar * barSeconds;
        for (int b = 0; b < 8; ++b) {
            SynthBuffer::Tone bass;
            bass.start = t0 + b * eighth;
            bass.length = eighth * 0.7;
            const int step = (b == 3 || b == 7) ? chord[2] : chord[0];
            bass.freq = hz(step, -2);
            bass.wave = Wave::Triangle;
            bass.amp = 0.32f;
            bass.env = {0.004, 0.08, 0.8, 0.04};
            out.Add(bass);
        }
        const int perBar = style.busy ? 16 : 8;
        const double step = barSeconds / perBar;
        for (int k = 0; k < perBar; ++k) {
            int index = 0;
            switch (arpPattern) {
                case 0: index = k % 3; break;                                  // up
                case 1: index = (k % 4 == 3) ? 1 : k % 4; break;               // up and back
                default: index = (k % 2 == 0) ? 0 : 1 + (k / 2) % 2; break;    // root between
            }
            SynthBuffer::Tone a;
            a.start = t0 + k * step;
            a.length = step * 0.5;
            a.freq = hz(chord[static_cast<std::size_t>(index)], -1 + (k % perBar >= perBar / 2 ? 1 : 0));
            a.wave = style.arp;
            a.amp = 0.07f;
            a.env = {0.003, 0.06, 0.3, 0.05};
            out.Add(a);
        }
    }

    // Drums: kick on 1 and 3, snare on 2 and 4, a closed hat on every eighth.
    if (style.drums) {
        std::uint32_t seed = 7;
        for (int bar = 0; bar < style.bars; ++bar)
            for (int b = 0; b < 8; ++b) {
                const double t = bar * barSeconds + b * eighth;
                if (b == 0 || b == 4 || (b == 5 && bar % 2 == 1)) {
                    SynthBuffer::Tone kick;
                    kick.start = t;
                    kick.length = 0.09;
                    kick.freq = 150;
                    kick.freqEnd = 45;
                    kick.wave = Wave::Sine;
                    kick.amp = 0.45f;
                    kick.env = {0.001, 0.09, 0.0, 0.02};
                    out.Add(kick);
                }
                if (b == 2 || b == 6) {
                    SynthBuffer::Noise snare;
                    snare.start = t;
                    snare.length = 0.1;
                    snare.amp = 0.18f;
                    snare.brightness = 0.55;
                    snare.env = {0.001, 0.1, 0.0, 0.04};
                    snare.seed = seed++;
                    out.Add(snare);
                }
                SynthBuffer::Noise hat;
                hat.start = t;
                hat.length = 0.02;
                hat.amp = b % 2 ? 0.05f : 0.08f;
                hat.brightness = 1.0;
                hat.env = {0.0005, 0.02, 0.0, 0.01};
                hat.seed = seed++;
                out.Add(hat);
            }
    }
    out.Normalize(0.8f);
    return out;
}
