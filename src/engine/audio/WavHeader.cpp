/*
 * Walks the chunks of a RIFF/WAVE file to find its sample format and the size of its sound data.
 * Read loads at most the first 64 KiB and passes the real file size along, while Parse takes a
 * whole file in memory; both end in ParseHead. DurationSeconds then works from the fields alone.
 */
#include "engine/audio/WavHeader.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Little-endian, low byte first. Each byte goes through unsigned char so that values from 0x80 up
// are not sign-extended. The caller must make sure that four bytes are there.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

double WavHeader::DurationSeconds() const {
    if (sampleRate == 0 || blockAlign == 0) return 0.0;
    // Whole frames only: 176400 bytes at 4 bytes a frame are 44100 frames, which last 1 second at
    // 44100 Hz.
    const std::uint32_t frames = dataBytes / blockAlign;
    return static_cast<double>(frames) / sampleRate;
}

std::optional<WavHeader> WavHeader::Parse(std::string_view bytes) { return ParseHead(bytes, bytes.size()); }

std::optional<WavHeader> WavHeader::ParseHead(std::string_view b, std::uint64_t totalSize) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    WavHeader h;
    bool haveFormat = false;
    // The offset is 64 bits wide, so adding a 32-bit chunk size cannot wrap it round and send the
    // walk backwards.
    std::uint64_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            // Only the first 16 bytes of the chunk are read; a longer one is accepted and its rest
            // skipped.
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            h.format = U16(b, body);
            h.channels = U16(b, body + 2);
            h.sampleRate = U32(b, body + 4);
            h.blockAlign = U16(b, body + 12);
            h.bitsPerSample = U16(b, body + 14);
            if (h.channels == 0 || h.sampleRate == 0 || h.blockAlign == 0) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // Measured against the whole file, since the bytes in hand may stop long before the
            // data does.
            const std::uint64_t present = totalSize > body ? totalSize - body : 0;
            h.dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, present));
            return h;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<WavHeader> WavHeader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const std::uint64_t total = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    // The format chunk and anything before the data are small.
    std::vector<char> head(static_cast<std::size_t>(std::min<std::uint64_t>(total, 64 * 1024)));
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return ParseHead(std::string_view(head.data(), head.size()), total);
}

}  // namespace engine
