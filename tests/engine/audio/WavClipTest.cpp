/*
 * Builds WAV files byte by byte and checks what the header parser and the clip cache make of them.
 * MakeWav turns a WavLayout into a complete file, which the parser tests read from memory and the
 * cache test writes to a temporary asset folder. A layout can lie about its data size or put its
 * chunks in the wrong order, so damaged files come from the same code as good ones. One further
 * test reads a real asset from disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioServices.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/WavHeader.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/scene/Application.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// RIFF numbers are little-endian, so the low byte goes first: 22050 (0x5622) is written as 22 56
// in hex.
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The defaults describe one second of sound: 22050 frames at 22050 frames a second.
struct WavLayout {
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 22050;
    std::string before;           // raw chunks between the format and the data
    std::uint32_t claimedData = 0;  // data size written in the header; 0 = the real size
    bool formatFirst = true;
};

WavLayout Layout(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t frames,
             std::string before = "", std::uint32_t claimedData = 0) {
    WavLayout w;
    w.channels = channels;
    w.rate = rate;
    w.bits = bits;
    w.frames = frames;
    w.before = std::move(before);
    w.claimedData = claimedData;
    return w;
}

// A frame holds one sample per channel: stereo 16-bit gives an align of 4 bytes, so 22050 frames
// make 88200 bytes of data, all zero.
std::string MakeWav(const WavLayout& w) {
    const std::uint16_t align = static_cast<std::uint16_t>(w.channels * w.bits / 8);
    const std::uint32_t data = w.frames * align;
    std::string fmt = "fmt ";
    // The format chunk's body is 16 bytes, the sum of the six fields that follow; the first of
    // them, 1, means plain PCM.
    Put32(fmt, 16);
    Put16(fmt, 1);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * align);
    Put16(fmt, align);
    Put16(fmt, w.bits);
    std::string body = "data";
    // Only the written size follows claimedData; the bytes appended below always match the frame
    // count, which is how a truncated or open-ended file is imitated.
    Put32(body, w.claimedData ? w.claimedData : data);
    body.append(data, '\0');
    // With the data first, the chunks in before are left out.
    std::string chunks = w.formatFirst ? fmt + w.before + body : body + fmt;
    std::string out = "RIFF";
    // The RIFF size counts what follows it: the 4 bytes of "WAVE" and the chunks.
    Put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

// The size field leaves out the padding byte. "INFOabc" is written with size 7 but takes 8 bytes,
// and a reader that skips only 7 would look for the next chunk one byte too early.
std::string Chunk(const char* id, const std::string& payload) {
    std::string c = id;
    Put32(c, static_cast<std::uint32_t>(payload.size()));
    c += payload;
    if (payload.size() % 2) c.push_back('\0');
    return c;
}

}  // namespace

TEST(WavHeader, DurationComesFromTheFormatAndTheDataPresent) {
    struct Case {
        const char* what;
        WavLayout layout;
        double seconds;
    } cases[] = {
        {"mono 16-bit", WavLayout{}, 1.0},
        {"stereo 44.1k", Layout(2, 44100, 16, 22050), 0.5},
        {"8-bit", Layout(1, 8000, 8, 4000), 0.5},
        // Players put LIST/fact chunks before the data; an odd-sized one is padded.
        {"extra chunks", Layout(1, 22050, 16, 11025, Chunk("LIST", "INFOabc") + Chunk("fact", "1234")), 0.5},
        // A streaming writer leaves the size at its maximum: count what is there.
        {"open-ended data", Layout(1, 22050, 16, 2205, "", 0xFFFFFFFFu), 0.1},
        // A truncated download claims more than it holds.
        {"truncated", Layout(1, 22050, 16, 2205, "", 22050 * 2), 0.1},
    };
    // In the truncated row the header claims 44100 bytes but 4410 are there: 2205 frames of 2
    // bytes, or 0.1 s at 22050 Hz.
    for (const Case& c : cases) {
        auto h = WavHeader::Parse(MakeWav(c.layout));
        ASSERT_TRUE(h) << c.what;
        EXPECT_NEAR(h->DurationSeconds(), c.seconds, 1e-9) << c.what;
    }
    WavLayout dataFirst;
    dataFirst.formatFirst = false;
    EXPECT_FALSE(WavHeader::Parse(MakeWav(dataFirst)));
    EXPECT_FALSE(WavHeader::Parse("RIFF\x04\0\0\0WAVE"));
    EXPECT_FALSE(WavHeader::Parse("OggS and then some bytes"));
    std::string zeroRate = MakeWav(Layout(1, 0, 16, 10));
    // A rate of 0 would leave the duration dividing by zero, so the header is refused as a whole.
    EXPECT_FALSE(WavHeader::Parse(zeroRate));
    // A chunk size that runs past the end stops the walk instead of reading beyond it.
    std::string runaway = "RIFF";
    Put32(runaway, 100);
    runaway += "WAVE" + std::string("JUNK");
    Put32(runaway, 0xFFFFFFF0u);
    EXPECT_FALSE(WavHeader::Parse(runaway));
}

TEST(WavHeader, GeneratedMusicIsAnEightToSixteenSecondMonoClip) {
    const fs::path file = fs::path(ZANBEL_ASSET_DIR) / "Sounds/BGM/NSR-459-21.wav";
    auto h = WavHeader::Read(file);
    ASSERT_TRUE(h) << file;
    EXPECT_EQ(h->format, 1);
    EXPECT_EQ(h->channels, 1);
    EXPECT_EQ(h->sampleRate, 22050u);
    EXPECT_EQ(h->bitsPerSample, 16);
    EXPECT_GE(h->DurationSeconds(), 8.0);
    EXPECT_LE(h->DurationSeconds(), 16.0);
    // 44 is 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header, so the file
    // holds no other chunks and its data runs to the end.
    EXPECT_EQ(h->dataBytes + 44u, fs::file_size(file));
}

TEST(ClipCache, FindsClipsByPathAndGivesNoneForMissingOrUnsafeOnes) {
    // The process id keeps test runs going on at the same time out of each other's folders;
    // remove_all clears what an earlier run with the same id may have left.
    const fs::path base = fs::temp_directory_path() / ("zanbel-clips-" + std::to_string(::getpid()));
    const fs::path root = base / "assets";
    fs::remove_all(base);
    fs::create_directories(root / "Sounds/SE");
    auto write = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    write(root / "Sounds/SE/Beep.wav", MakeWav(Layout(1, 22050, 16, 11025)));
    write(root / "Sounds/SE/Broken.wav", "RIFF????WAVEnothing");
    write(root / "Sounds/SE/Song.ogg", "OggS");  // measured only by an open sound card
    write(root / "Sounds/SE/Notes.txt", "not a sound");
    // This is a valid WAV, so "../outside" can only be refused for its path, not for its content.
    write(base / "outside.wav", MakeWav(WavLayout{}));

    AppConfig config;
    config.assetRoot = root.string();
    Application app(std::move(config));
    InstallAudio(app, std::make_unique<RecordingAudioDevice>(app.GetTime()));
    auto& cache = app.GetService<ClipCache>();

    auto beep = cache.Load("Sounds/SE/Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->Path(), "Sounds/SE/Beep");
    EXPECT_NEAR(beep->Duration(), 0.5, 1e-9);
    EXPECT_EQ(cache.Load("Sounds/SE/Beep"), beep);  // cached
    auto song = cache.Load("Sounds/SE/Song");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->Duration(), 0.0);

    for (const char* bad : {"Sounds/SE/Missing", "Sounds/SE/Broken", "Sounds/SE/Notes.txt", "../outside", "/etc/passwd", ""})
        EXPECT_FALSE(cache.Load(bad)) << bad;

    // The test's own references must go first, or the clips would still be in use when the cache
    // is told to unload.
    beep.reset();
    song.reset();
    cache.UnloadUnused();
    EXPECT_EQ(cache.CachedCount(), 0u);
    fs::remove_all(base);
}
