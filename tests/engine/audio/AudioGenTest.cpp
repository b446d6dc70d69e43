/*
 * Runs the sound generator into a temporary folder and checks every sound in the list it writes.
 * Each file is compared byte for byte with the built asset, then its header, length and samples
 * are examined. The helpers read whole files, split the list into fields and turn WAV bytes into
 * sample values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/WavHeader.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Expects 16-bit samples after a header of 44 bytes, low byte first: the bytes 34 and 12 in hex
// become 0x1234. An odd byte at the end is ignored.
std::vector<std::int16_t> Samples(const std::string& wav) {
    std::vector<std::int16_t> out;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(wav[i]) | static_cast<unsigned char>(wav[i + 1]) << 8));
    return out;
}

struct Listed {
    std::string path, kind, mode;
    double seconds;
};

// Each line needs four fields separated by tabs: path, kind, mode and seconds. A blank line would
// leave the seconds empty and make stod throw, which fails the test.
std::vector<Listed> ReadList(const fs::path& file) {
    std::vector<Listed> out;
    std::istringstream in(ReadAll(file));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        Listed l;
        std::string seconds;
        std::getline(f, l.path, '\t');
        std::getline(f, l.kind, '\t');
        std::getline(f, l.mode, '\t');
        std::getline(f, seconds, '\t');
        l.seconds = std::stod(seconds);
        out.push_back(l);
    }
    return out;
}

}  // namespace

// Runs the generator again and compares with what the build made: the same
// bytes every time, every play track present, loops without a click at the seam.
TEST(AudioGenerator, WritesTheSameSeamlessSoundsEveryRun) {
    // The process id keeps test runs that overlap from writing into the same folder.
    const fs::path out = fs::temp_directory_path() / ("zanbel-audio-" + std::to_string(::getpid()));
    fs::remove_all(out);
    // The quotes around the paths let the shell accept folders with spaces in their names.
    const std::string cmd = "\"" ZANBEL_BINARY_DIR "/zanbel-gen\" --source \"" ZANBEL_SOURCE_DIR "/assets\" --out \"" +
                            out.string() + "\" --only audio";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const auto list = ReadList(out / "Sounds/SoundList.tsv");
    std::set<std::string> paths;
    std::set<std::string> musicData;
    for (const Listed& l : list) {
        SCOPED_TRACE(l.path);
        paths.insert(l.path);
        const std::string bytes = ReadAll(out / (l.path + ".wav"));
        EXPECT_EQ(bytes, ReadAll(fs::path(ZANBEL_ASSET_DIR) / (l.path + ".wav")));
        auto h = engine::WavHeader::Parse(bytes);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->channels, 1);
        EXPECT_EQ(h->sampleRate, 22050u);
        EXPECT_EQ(h->bitsPerSample, 16);
        EXPECT_NEAR(h->DurationSeconds(), l.seconds, 0.001);
        const auto s = Samples(bytes);
        // Also guarantees that front and back below have a sample to read.
        ASSERT_GT(s.size(), 100u);
        if (l.kind == "music") {
            EXPECT_EQ(l.mode, "loop");
            EXPECT_GE(l.seconds, 8.0);
            EXPECT_LE(l.seconds, 16.0);
            // Compares the sound data without the header, up to 200000 bytes. At 22050 samples of
            // 2 bytes a second that is about 4.5 seconds, well within the shortest allowed tune of
            // 8 seconds. The insert fails when the same bytes are already in the set.
            EXPECT_TRUE(musicData.insert(bytes.substr(44, 200000)).second) << "same tune as another";
        }
        // A loop goes from its last sample straight to its first, so the step between them must be
        // small: 900 to -500 is a step of 1400 and passes. Other sounds simply stop, so they must
        // end close to silence.
        if (l.mode == "loop") {
            EXPECT_LT(std::abs(s.back() - s.front()), 1500) << "a jump at the loop point clicks";
        } else {
            EXPECT_LT(std::abs(s.back()), 200) << "an effect cut off while sounding clicks";
        }
    }
    // The list may hold more sounds than these, but each of these must be in it.
    for (const char* name : {"NSR-459-21", "audiostock_49172", "audiostock_49617", "audiostock_13036", "audiostock_806367",
                             "audiostock_820636", "audiostock_991301", "audiostock_1121201", "audiostock_1192752",
                             "audiostock_1599700"})
        EXPECT_TRUE(paths.count(std::string("Sounds/BGM/") + name)) << name;
    // Not reached when an ASSERT above fails, so the generated files then remain for a closer
    // look.
    fs::remove_all(out);
}
