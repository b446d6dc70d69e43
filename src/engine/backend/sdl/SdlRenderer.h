#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class FontLibrary;

// Draws the canvas with an SDL renderer: a window's or a software renderer on
// a surface (screenshots without a display). Canvas units are mapped to
// pixels by one scale and offset (letterboxing). GPU copies of textures and
// rendered text lines are cached and dropped when unused for a while.
//
// Opaque fills and copies of opaque pictures are drawn without blending. A
// nine-piece picture that is drawn at the same pixel size in two frames in a
// row is composed once at that size and copied from then on (a panel that
// grows or shrinks in place every frame is drawn piece by piece). A panel
// that appears at a place where none was drawn the frame before is composed
// at once: a new screen or window does not draw its panels piece by piece in
// its first frame.
//
// On a software output whose surface is known (the capture, the benchmarks,
// a window's software renderer) fills, pictures, composed panels and text
// are blended straight into its pixels; pictures are scaled with SDL's own
// bilinear stretch. Composed panels and text lines keep only their pixels
// there, and a picture gets a texture only when something needs one.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Fits the 1080 × 1920 canvas into an output of the given pixel size.
    void FitCanvas(int outputWidth, int outputHeight);
    // Clears the whole output to black; with `clear` false only the margins
    // outside the canvas (the frame's first draw covers the canvas itself).
    void BeginFrame(bool clear = true);
    void EndFrame();

    void FillRect(const Rect& r, Color c) override;
    void DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotationDegrees) override;
    void DrawTexturePart(const Texture& t, const Rect& src, const Rect& dst, Color tint) override;
    void DrawTextureSliced(const Texture& t, float border, float corner, const Rect& dst, Color tint) override;
    void DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color c, bool bold) override;
    const FontMetrics& Metrics() const override;
    const FontMetrics& BoldMetrics() const override;
    void PushClip(const Rect& r) override;
    void PopClip() override;

    float Scale() const { return scale_; }
    // Makes ready what drawing a picture or a line of text will need (the
    // decode, the upload, the rendered glyphs) without drawing anything.
    void Prepare(const Texture& t);
    // The surface a software renderer draws on, when the caller made it:
    // translucent fills, tinted or faded pictures and text are then blended
    // straight into its pixels, which is several times quicker than SDL's
    // blends with a colour or alpha mod.
    void SetOutputSurface(SDL_Surface* surface) { output_ = surface; }
    SDL_Surface* OutputSurface() const { return output_; }
    // For a renderer that draws one frame only (a screenshot): nothing is
    // composed for later frames and no scratch picture is kept.
    void SetSingleFrame(bool single) { singleFrame_ = single; }
    void PrepareText(std::string_view utf8, float pointSize, bool bold);
    // Whether drawing this now needs no decode, upload, glyph rendering or
    // composing first.
    bool Ready(const Texture& t) const;
    bool ReadySliced(const Texture& t, float border, float corner, const Rect& dst) const;
    bool ReadyText(std::string_view utf8, float pointSize, bool bold) const;
    // Composed nine-piece pictures kept now (tests, benchmarks).
    std::size_t ComposedCount() const { return sliced_.size(); }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
        int blend = -1;  // the blend mode last set on the texture
        // A rendered line's pixels, kept for drawing straight into the output
        // (the texture is then made only when drawing elsewhere).
        SDL_Surface* pixels = nullptr;
    };
    // A composed nine-piece or resized picture; nothing is kept until the
    // same size was asked for in two frames in a row. Drawing straight into
    // the output keeps its pixels rather than a texture.
    struct Sliced {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        std::uint64_t lastUsed = 0;
        int uses = 0;  // frames it was drawn in
        bool opaque = false;
    };
    // Where a nine-piece picture was drawn, and at what size: one whose
    // size changes in place (a gauge) is drawn piece by piece.
    struct Placed {
        std::uint64_t lastUsed = 0;
        int w = 0, h = 0;
    };
    struct PixelRect {
        int x, y, w, h;
    };
    PixelRect ToPixels(const Rect& r) const;
    // A nine-piece picture's pieces in output pixels, and the key of its composed picture.
    struct SliceLayout {
        PixelRect pieces[3][3];
        float sx[4], sy[4];
        int ox = 0, oy = 0, w = 0, h = 0;
        std::string key;
    };
    SliceLayout LayoutSliced(const Texture& t, float border, float corner, const Rect& dst) const;
    std::string TextKey(std::string_view utf8, float pointSize, bool bold) const;
    Cached* CachedTexture(const Texture& t);
    // The picture's texture, made from its pixels when it has none yet.
    SDL_Texture* PictureTexture(Cached& c, const Texture& t);
    // The picture's texture with the tint's colour, alpha and blend set for a copy.
    SDL_Texture* TintedPictureTexture(Cached& c, const Texture& t, Color tint);
    Cached* TextTexture(std::string_view utf8, float pointSize, bool bold);
    // The picture kept under `key`, w × h pixels, drawn by `draw` from
    // `source` once the same key was asked for in two frames in a row; none
    // before (draw directly then).
    // With `now`, composed at the first draw already.
    // On a software output, `drawPixels` composes it in memory instead.
    Sliced* Composed(const std::string& key, int w, int h, const std::function<void()>& draw, Cached& source,
                     bool now = false, const std::function<bool(SDL_Surface*)>& drawPixels = {});
    // Whether the nine-piece picture drawn at (x, y) was drawn there at another size in the last frame.
    bool ResizedInPlace(std::uint64_t serial, int x, int y, int w, int h);
    // The texture of a kept picture, made from its pixels when it has none yet.
    SDL_Texture* TextureOf(Sliced& s);
    SDL_Texture* TextureOf(Cached& c);
    // Whether a draw now can go straight into the output's pixels (a
    // software output of 32 bits a pixel, not while composing into a texture).
    bool Direct() const;
    // Blends `src` (32 bits a pixel, straight alpha) at its own size into the
    // output at (x, y), tinted as SDL's modulated blend does, inside the clip.
    // An opaque source drawn untinted into an output of its own format is copied.
    void BlitDirect(const SDL_Surface* src, const SDL_Rect* part, int x, int y, Color tint, bool opaque);
    // Blends `src` (RGBA32) scaled to `to` (SDL's bilinear stretch) into the output.
    void BlitScaledDirect(SDL_Surface* src, const SDL_Rect& to, Color tint, bool opaque);
    // `area` cut to the output and the clip; false when nothing is left.
    bool ClipToOutput(SDL_Rect& area) const;
    void SetBlend(Cached& c, Color tint);
    void SetDrawBlend(bool blend);
    bool BlendIntoOutput(const SDL_Rect& r, Color c);
    void ApplyClip();
    void Prune();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    float scale_ = 1.0f, offsetX_ = 0.0f, offsetY_ = 0.0f;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Cached> textures_;
    std::unordered_map<std::string, Cached> texts_;
    std::unordered_map<std::string, Sliced> sliced_;
    std::unordered_map<std::uint64_t, Placed> placed_;
    int drawBlend_ = -1;
    SDL_Surface* output_ = nullptr;
    std::vector<PixelRect> clips_;
    bool singleFrame_ = false;
    SDL_Surface* scratch_ = nullptr;  // a picture scaled before it is blended
    std::uint64_t scratchUsed_ = 0;
};

}  // namespace engine
