// Generates every music track and sound effect the game plays, as 16-bit PCM
// mono WAV files at 22050 Hz under Sounds/BGM/ and Sounds/SE/, and a list of
// them (Sounds/SoundList.tsv: path, kind, loop or once, seconds).
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Generator.h"
#include "MusicComposer.h"
#include "SoundEffects.h"
#include "WavWriter.h"

namespace {

constexpr int kSampleRate = 22050;
constexpr double kShortestMusic = 8.0, kLongestMusic = 16.0;

using Wave = SynthBuffer::Wave;

struct Sound {
    std::string path;  // resource path, without extension
    bool music;
    std::function<SynthBuffer()> make;
};

Sound Music(std::string name, MusicStyle style) {
    std::string path = "Sounds/BGM/" + name;
    return {path, true, [name, style] { return ComposeMusic(name, style, kSampleRate); }};
}

Sound Effect(std::string name, SynthBuffer (*make)(int)) {
    return {"Sounds/SE/" + name, false, [make] { return make(kSampleRate); }};
}

MusicStyle Style(double bpm, int root, bool minor, std::array<int, 4> progression, int bars, Wave lead = Wave::Square,
                 Wave arp = Wave::Pulse25, bool busy = false) {
    MusicStyle s;
    s.bpm = bpm;
    s.rootNote = root;
    s.minor = minor;
    s.progression = progression;
    s.bars = bars;
    s.lead = lead;
    s.arp = arp;
    s.busy = busy;
    return s;
}

// The one list of the game's sounds.
std::vector<Sound> Catalogue() {
    return {
        // The ten tracks a play draws from.
        Music("NSR-459-21", Style(128, 60, false, {0, 4, 5, 3}, 8)),
        Music("audiostock_49172", Style(140, 62, false, {0, 5, 3, 4}, 8, Wave::Pulse25, Wave::Square)),
        Music("audiostock_49617", Style(120, 64, true, {0, 5, 2, 6}, 8, Wave::Triangle)),
        Music("audiostock_13036", Style(150, 65, false, {0, 3, 1, 4}, 8, Wave::Square, Wave::Pulse12, true)),
        Music("audiostock_806367", Style(96, 67, false, {0, 5, 3, 4}, 4, Wave::Triangle, Wave::Pulse25)),
        Music("audiostock_820636", Style(136, 62, true, {0, 3, 6, 2}, 8, Wave::Pulse25)),
        Music("audiostock_991301", Style(144, 63, false, {0, 5, 1, 4}, 8, Wave::Pulse25, Wave::Pulse12, true)),
        Music("audiostock_1121201", Style(160, 60, true, {0, 5, 6, 4}, 8, Wave::Square, Wave::Pulse25, true)),
        Music("audiostock_1192752", Style(124, 61, false, {3, 4, 2, 5}, 8, Wave::Pulse12)),
        Music("audiostock_1599700", Style(132, 67, true, {0, 5, 3, 4}, 8, Wave::Triangle, Wave::Square)),
        // The chance question: a single-answer and a multi-answer track.
        Music("ChanceBGM", Style(168, 62, true, {0, 5, 6, 4}, 8, Wave::Pulse12, Wave::Square, true)),
        Music("MultiAnswerBGM", Style(104, 64, true, {0, 5, 3, 4}, 4, Wave::Triangle, Wave::Pulse12)),
        // The result screen and the home screen's tracks, in the order visits play them.
        Music("ResultBGM", Style(100, 65, false, {0, 5, 3, 4}, 4, Wave::Triangle, Wave::Pulse25)),
        Music("TitleBGM1", Style(124, 60, false, {0, 5, 3, 4}, 8, Wave::Square, Wave::Pulse25)),
        Music("TitleBGM2", Style(132, 67, false, {3, 4, 0, 5}, 8, Wave::Pulse25, Wave::Triangle)),
        Music("TitleBGM3", Style(108, 62, false, {0, 3, 4, 4}, 4, Wave::Triangle, Wave::Pulse12)),

        // Shared by every screen.
        Effect("Tap", effects::Click),
        Effect("Cancel", effects::BackBlip),
        // A play.
        Effect("Question", effects::DingDong),
        Effect("Correct", effects::BrightChime),
        Effect("Wrong", effects::LowBuzz),
        Effect("Regret", effects::SadFall),
        Effect("Clear", effects::ClearJingle),
        Effect("Perfect", effects::PerfectJingle),
        Effect("Timeup", effects::AlarmBeeps),
        Effect("Timeup2", effects::FallingGong),
        Effect("Chance", effects::RisingSparkle),
        Effect("Refresh", effects::RefillSweep),
        // The three cheers after a run of correct answers.
        Effect("Continue1", effects::CheerNice),
        Effect("Continue2", effects::CheerGreat),
        Effect("Continue3", effects::CheerKeepGoing),
        // The result screen.
        Effect("TitleGet", effects::Shimmer),
        // The home screen and its item windows.
        Effect("UseSkill", effects::StartWhoosh),
        Effect("UseItem", effects::Twinkle),
        Effect("Fanfare", effects::Fanfare),
        // The prize wheel: a looping tick while it turns, a bell when it stops.
        Effect("RouletteSpin", effects::WheelTicks),
        Effect("RouletteStop", effects::WheelStop),
    };
}

int GenerateAudio(const GeneratorContext& ctx) {
    std::string list;
    int failed = 0;
    for (const Sound& sound : Catalogue()) {
        SynthBuffer buffer = sound.make();
        if (sound.music && (buffer.Seconds() < kShortestMusic || buffer.Seconds() > kLongestMusic)) {
            std::fprintf(stderr, "audio: %s lasts %.2f s, outside %.0f-%.0f s\n", sound.path.c_str(), buffer.Seconds(),
                         kShortestMusic, kLongestMusic);
            ++failed;
            continue;
        }
        if (!WriteMonoWav(ctx.out / (sound.path + ".wav"), buffer.SampleRate(), buffer.ToPcm16())) {
            std::fprintf(stderr, "audio: cannot write %s.wav\n", sound.path.c_str());
            ++failed;
            continue;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", buffer.Seconds());
        list += sound.path + "\t" + (sound.music ? "music" : "effect") + "\t" + (buffer.Loops() ? "loop" : "once") +
                "\t" + seconds + "\n";
    }
    std::ofstream out(ctx.out / "Sounds" / "SoundList.tsv", std::ios::binary | std::ios::trunc);
    if (!(out << list)) {
        std::fprintf(stderr, "audio: cannot write Sounds/SoundList.tsv\n");
        ++failed;
    }
    return failed ? 1 : 0;
}

}  // namespace

ZANBEL_GENERATOR("audio", GenerateAudio);
