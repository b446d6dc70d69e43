#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// A picture in memory (pixels in an SDL surface, RGBA32). Renderers upload it
// to the GPU on first use and keep their copy only while the texture lives.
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
    SDL_Surface* Surface() const { return surface_; }
    // Unique for the life of the program; renderers key their GPU copies by it.
    std::uint64_t Serial() const { return serial_; }

    // Loads a PNG (or anything SDL_image reads); none when the file is missing or bad.
    static std::shared_ptr<Texture> LoadFile(const std::string& file, const std::string& path);

private:
    std::string path_;
    SDL_Surface* surface_;
    int width_ = 0, height_ = 0;
    std::uint64_t serial_;
};

}  // namespace engine
