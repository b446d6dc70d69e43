/*
 * Loads pictures through SDL_image and puts off decoding where it can. LoadFile reads a PNG's size
 * from its header and returns a texture without pixels; Surface decodes them on first demand and
 * keeps the result, and Opaque goes through Surface too. Other files are decoded at once. The
 * serial and decode counters are shared by all textures.
 */
#include "engine/assets/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
std::uint64_t nextSerial = 1;
std::uint64_t decodes = 0;

// Width and height from a PNG's signature and IHDR chunk; false for anything else.
bool PngSize(const std::string& file, int& width, int& height) {
    // The first 24 bytes hold the 8-byte signature, the chunk length, the type at 12, the width at
    // 16 and the height at 20, high byte first: 00 00 01 00 is 256. A shorter file fails the read.
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h.data(), kSignature, 8) != 0 || std::memcmp(h.data() + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](int at) {
        return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) | (std::uint32_t(h[at + 2]) << 8) |
               std::uint32_t(h[at + 3]);
    };
    const std::uint32_t w = be32(16), hh = be32(20);
    // A size outside 1 to 16384 doesn't refuse the picture here; LoadFile then decodes it at once.
    if (w == 0 || hh == 0 || w > 16384 || hh > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hh);
    return true;
}
}  // namespace

Texture::Texture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(surface), serial_(nextSerial++) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::Texture(std::string path, std::string file, int width, int height)
    : path_(std::move(path)), file_(std::move(file)), width_(width), height_(height), serial_(nextSerial++) {}

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::Decode(const std::string& file) {
    // Counts attempts, so a failed load is included. The caller owns the returned surface.
    ++decodes;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

SDL_Surface* Texture::Surface() const {
    if (!surface_ && !failed_ && !file_.empty()) {
        surface_ = Decode(file_);
        // A picture whose pixels do not match its header shows nothing.
        if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
        // Remembers the failure, so a bad file isn't decoded again on every call.
        failed_ = surface_ == nullptr;
    }
    return surface_;
}

bool Texture::Opaque() const {
    if (opaque_ < 0) {
        SDL_Surface* s = Surface();
        bool all = s != nullptr;
        if (s) {
            SDL_LockSurface(s);
            for (int y = 0; all && y < s->h; ++y) {
                // Rows are stepped by pitch, in bytes, since a row may be padded beyond w * 4.
                const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
                // RGBA32 keeps the bytes in the order R, G, B, A on every machine.
                for (int x = 0; x < s->w; ++x)
                    if (row[x * 4 + 3] != 255) {
                        all = false;
                        break;
                    }
            }
            SDL_UnlockSurface(s);
        }
        // The answer is cached; a texture without pixels counts as not opaque.
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, const std::string& path) {
    int w = 0, h = 0;
    // make_shared can't reach this private constructor, hence the plain new.
    if (PngSize(file, w, h)) return std::shared_ptr<Texture>(new Texture(path, file, w, h));
    SDL_Surface* rgba = Decode(file);
    if (!rgba) return nullptr;
    return std::make_shared<Texture>(path, rgba);
}

std::uint64_t Texture::DecodeCount() { return decodes; }

}  // namespace engine
