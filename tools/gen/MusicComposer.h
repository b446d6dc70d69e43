#pragma once
#include <array>
#include <string_view>

#include "SynthBuffer.h"

// Short looping tunes from a few choices: tempo, key, mode, a four-chord
// progression and the instruments. The melody and the arpeggio figures are
// drawn from a generator seeded by the tune's name, so every name has its own
// tune and every build the same one.
struct MusicStyle {
    double bpm = 120;
    int rootNote = 60;  // MIDI note of the key's tonic (60 = middle C)
    bool minor = false;
    std::array<int, 4> progression{0, 4, 5, 3};  // scale degrees, 0 = tonic, one chord a bar
    int bars = 8;                                 // a multiple of 4
    SynthBuffer::Wave lead = SynthBuffer::Wave::Square;
    SynthBuffer::Wave arp = SynthBuffer::Wave::Pulse25;
    bool drums = true;
    bool busy = false;   // sixteenth-note arpeggio instead of eighths
    float leadLevel = 0.22f;
};

SynthBuffer ComposeMusic(std::string_view name, const MusicStyle& style, int sampleRate);
