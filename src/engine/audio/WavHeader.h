#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// What a RIFF/WAVE file says about its sound: enough to know its length
// without decoding it.
struct WavHeader {
    std::uint16_t format = 0;  // 1 = PCM, 3 = float, 0xFFFE = extensible
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;  // bytes per frame (all channels)
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;  // the sample data actually present

    double DurationSeconds() const;

    // None for anything that is not a readable WAVE file with a format chunk
    // before its data chunk. A data size larger than the file (a truncated
    // file, or a streaming writer's placeholder) counts only the bytes present.
    static std::optional<WavHeader> Parse(std::string_view bytes);
    // Reads only the start of the file; the data is measured from the file's size.
    static std::optional<WavHeader> Read(const std::filesystem::path& file);

private:
    // `head` is the start of a file of `totalSize` bytes.
    static std::optional<WavHeader> ParseHead(std::string_view head, std::uint64_t totalSize);
};

}  // namespace engine
