/*
 * Loads pictures into RGBA32 surfaces, each owned by one Texture and freed with it.
 */
#include "engine/assets/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {
std::uint64_t nextSerial = 1;
}

Texture::Texture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(surface), serial_(nextSerial++) {
    // A null surface is accepted and leaves the size at 0 by 0.
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, const std::string& path) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the original is freed whether or not it
    // succeeded.
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    return std::make_shared<Texture>(path, rgba);
}

}  // namespace engine
