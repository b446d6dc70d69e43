/*
 * Turns drawing calls in canvas units into SDL fills and copies in output pixels. FitCanvas sets
 * the scale and offset that the later calls use, so it comes before drawing; BeginFrame and
 * EndFrame then enclose the frame. Textures and text lines are uploaded on first use, stamped with
 * the frame number whenever they are drawn, and pruned by that stamp at the end of a frame. Clips
 * form a stack in pixels, each entry already cut to the one below it.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    // SDL draws fills without blending by default, and a translucent FillRect would then replace
    // what lies under it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The cached textures belong to the SDL renderer passed in, so this object must be destroyed
// before that renderer.
SdlRenderer::~SdlRenderer() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
}

// The smaller ratio keeps the whole canvas visible, and the space left over is split into two
// equal bars. An output of 1080 × 960 gives min(1, 0.5) = 0.5, a picture 540 wide and an offsetX
// of 270.
void SdlRenderer::FitCanvas(int outputWidth, int outputHeight) {
    scale_ = std::min(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight);
    offsetX_ = (outputWidth - kCanvasWidth * scale_) * 0.5f;
    offsetY_ = (outputHeight - kCanvasHeight * scale_) * 0.5f;
}

void SdlRenderer::BeginFrame() {
    // Counted up before any drawing, so entries used in this frame carry its number.
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Prune();
}

namespace {
// Keep what was used in the last few seconds; text changes every frame in
// some screens (timers), so the caches must not grow without bound.
template <class Map>
void DropUnused(Map& cache, std::uint64_t frame) {
    // About 3 seconds at 60 frames a second. An entry last used in frame 100 survives frame 280
    // and is destroyed in frame 281. lastUsed never exceeds frame, so the unsigned difference
    // cannot wrap.
    constexpr std::uint64_t kKeepFrames = 180;
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

void SdlRenderer::Prune() {
    DropUnused(textures_, frame_);
    DropUnused(texts_, frame_);
}

// Rounds the edges, not the size, so rectangles that share an edge on the canvas also share it in
// pixels, without gap or overlap. At scale 0.5 and offset 0, the spans 0 to 3 and 3 to 6 become 0
// to 2 and 2 to 3.
SdlRenderer::PixelRect SdlRenderer::ToPixels(const Rect& r) const {
    int x0 = static_cast<int>(std::lround(offsetX_ + r.x * scale_));
    int y0 = static_cast<int>(std::lround(offsetY_ + r.y * scale_));
    int x1 = static_cast<int>(std::lround(offsetX_ + (r.x + r.w) * scale_));
    int y1 = static_cast<int>(std::lround(offsetY_ + (r.y + r.h) * scale_));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (c.a == 0) return;
    PixelRect p = ToPixels(r);
    SDL_Rect sr{p.x, p.y, p.w, p.h};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &sr);
}

// The serial is the key, so a surface changed under the same serial keeps showing its old upload
// while the entry lives. A failed upload is not remembered and is tried again at the next draw.
SDL_Texture* SdlRenderer::CachedTexture(const Texture& t) {
    auto it = textures_.find(t.Serial());
    if (it == textures_.end()) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, t.Surface());
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        it = textures_.emplace(t.Serial(), Cached{tex, t.Width(), t.Height(), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void SdlRenderer::DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotationDegrees) {
    if (tint.a == 0 || !t.Surface()) return;
    SDL_Texture* tex = CachedTexture(t);
    if (!tex) return;
    // The cached texture is shared by draws of different tints, so both modulations are set anew
    // each time.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    PixelRect p = ToPixels(dst);
    SDL_Rect sr{p.x, p.y, p.w, p.h};
    if (rotationDegrees != 0.0f)
        SDL_RenderCopyEx(renderer_, tex, nullptr, &sr, rotationDegrees, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopy(renderer_, tex, nullptr, &sr);
}

void SdlRenderer::DrawTexturePart(const Texture& t, const Rect& src, const Rect& dst, Color tint) {
    if (tint.a == 0 || !t.Surface() || src.w <= 0 || src.h <= 0) return;
    SDL_Texture* tex = CachedTexture(t);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    PixelRect p = ToPixels(dst);
    if (p.w <= 0 || p.h <= 0) return;
    // The source is given in the texture's own pixels and cut to whole ones: 10.7 becomes 10.
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    SDL_Rect d{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, tex, &s, &d);
}

void SdlRenderer::DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color c, bool bold) {
    if (utf8.empty() || c.a == 0) return;
    // Glyphs are rendered at the output's pixel size, so text stays sharp at any window size.
    int px = std::max(1, static_cast<int>(std::lround(pointSize * scale_)));
    // The separator keeps text and size apart: without it "A1" at 2 pixels and "A" at 12 would
    // both give "A12r".
    std::string key;
    key.reserve(utf8.size() + 16);
    key.append(utf8);
    key.push_back('\x1f');
    key.append(std::to_string(px));
    key.push_back(bold ? 'b' : 'r');
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_.Get(px, bold);
        if (!font) return;
        // A string_view need not end in a null character, which SDL_ttf relies on, hence the copy.
        std::string s(utf8);
        // Rendered in white so the colour modulation below can give it any colour. The colour is
        // thus not part of the key, and one texture serves a line in all its colours.
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
        int w = surf->w, h = surf->h;
        SDL_FreeSurface(surf);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), Cached{tex, w, h, frame_}).first;
    }
    it->second.lastUsed = frame_;
    SDL_SetTextureColorMod(it->second.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(it->second.texture, c.a);
    SDL_Rect dst{static_cast<int>(std::lround(offsetX_ + pos.x * scale_)),
                 static_cast<int>(std::lround(offsetY_ + pos.y * scale_)), it->second.w, it->second.h};
    SDL_RenderCopy(renderer_, it->second.texture, nullptr, &dst);
}

const FontMetrics& SdlRenderer::Metrics() const { return fonts_; }
const FontMetrics& SdlRenderer::BoldMetrics() const { return fonts_.Bold(); }

// A nested clip can only shrink the enclosing one: 50 to 150 inside 0 to 100 leaves 50 to 100.
// When the two do not meet, the size is held at 0 instead of turning negative.
void SdlRenderer::PushClip(const Rect& r) {
    PixelRect p = ToPixels(r);
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        int x0 = std::max(p.x, o.x), y0 = std::max(p.y, o.y);
        int x1 = std::min(p.x + p.w, o.x + o.w), y1 = std::min(p.y + p.h, o.y + o.h);
        p = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(p);
    ApplyClip();
}

// Popping an empty stack is harmless and leaves clipping off.
void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& p = clips_.back();
    SDL_Rect sr{p.x, p.y, p.w, p.h};
    SDL_RenderSetClipRect(renderer_, &sr);
}

}  // namespace engine
