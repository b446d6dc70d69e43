#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// Draws the canvas with an SDL renderer: a window's or a software renderer on
// a surface (screenshots without a display). Canvas units are mapped to
// pixels by one scale and offset (letterboxing). GPU copies of textures and
// rendered text lines are cached and dropped when unused for a while.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Fits the 1080 × 1920 canvas into an output of the given pixel size.
    void FitCanvas(int outputWidth, int outputHeight);
    // Clears the whole output to black and the canvas to its background.
    void BeginFrame();
    void EndFrame();

    void FillRect(const Rect& r, Color c) override;
    void DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotationDegrees) override;
    void DrawTexturePart(const Texture& t, const Rect& src, const Rect& dst, Color tint) override;
    void DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color c, bool bold) override;
    const FontMetrics& Metrics() const override;
    const FontMetrics& BoldMetrics() const override;
    void PushClip(const Rect& r) override;
    void PopClip() override;

    float Scale() const { return scale_; }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    struct PixelRect {
        int x, y, w, h;
    };
    PixelRect ToPixels(const Rect& r) const;
    SDL_Texture* CachedTexture(const Texture& t);
    void ApplyClip();
    void Prune();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    float scale_ = 1.0f, offsetX_ = 0.0f, offsetY_ = 0.0f;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Cached> textures_;
    std::unordered_map<std::string, Cached> texts_;
    std::vector<PixelRect> clips_;
};

}  // namespace engine
