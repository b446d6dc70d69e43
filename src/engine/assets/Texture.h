#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// A picture in memory (pixels in an SDL surface, RGBA32). Renderers upload it
// to the GPU on first use and keep their copy only while the texture lives.
//
// A PNG loaded from a file is decoded when its pixels are first asked for:
// its size comes from the file's header, so a picture that is laid out but
// never shown (a hidden window's, an item icon not in use) costs no decode.
class Texture {
public:
    // Takes ownership of the surface.
    Texture(std::string path, SDL_Surface* surface);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    const std::string& Path() const { return path_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels, decoded on the first call; none when the file turned out bad.
    SDL_Surface* Surface() const;
    // Whether the pixels are in memory (decoded, or given).
    bool Decoded() const { return surface_ != nullptr || failed_; }
    // Whether every pixel is fully opaque (decodes the pixels).
    bool Opaque() const;
    // Unique for the life of the program; renderers key their GPU copies by it.
    std::uint64_t Serial() const { return serial_; }

    // Loads a PNG (or anything SDL_image reads); none when the file is missing
    // or bad. A PNG with a sound header is decoded at its first use.
    static std::shared_ptr<Texture> LoadFile(const std::string& file, const std::string& path);
    // Pictures decoded from files so far in this program (a measure for benchmarks).
    static std::uint64_t DecodeCount();

private:
    Texture(std::string path, std::string file, int width, int height);
    static SDL_Surface* Decode(const std::string& file);

    std::string path_;
    std::string file_;  // the file still to decode; empty once decoded or when given pixels
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool failed_ = false;
    mutable int opaque_ = -1;  // unknown until asked
    int width_ = 0, height_ = 0;
    std::uint64_t serial_;
};

}  // namespace engine
