/*
 * Draws rectangles, pictures, nine-piece panels and text, given in canvas units, onto a scaled and
 * centred area of an SDL output. With output_ set and no render target active, pixels are blended
 * straight into that surface; otherwise drawing goes through SDL textures. Scaled pictures, panels
 * and text lines are cached under keys that hold their pixel size, stamped with the frame number
 * and dropped at EndFrame once unused. FitCanvas must set the scale before anything is drawn, and
 * draws belong between BeginFrame and EndFrame. Direct writes bypass SDL, so they flush its queue
 * first and apply the clip stack themselves.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace engine {

namespace {
// Pictures up to this many pixels are kept scaled to the size they are shown at.
constexpr int kMaxScaledPixels = 1024 * 1024;

// Each byte of each pixel becomes colour's byte + byte × inv / 255 (rounded
// down, as SDL's blend does). Two bytes a pixel are worked on in each 16-bit
// half of a word: x / 255 is (x + 1 + (x >> 8)) >> 8 for every x ≤ 255 × 255.
void BlendRow(Uint32* row, int n, Uint32 colour, Uint32 inv, Uint32 keep) {
    // kLow picks bytes 0 and 2 of a pixel, and shifting by 8 first picks bytes 1 and 3. Each byte
    // then has 16 bits to itself, enough for 255 × 255 = 65025 plus the rounding terms, so nothing
    // spills into its neighbour.
    constexpr Uint32 kLow = 0x00ff00ffu, kOne = 0x00010001u;
    int x = 0;
#if defined(__GNUC__)
    // Four pixels at a time where the compiler has vectors.
    typedef Uint32 Quad __attribute__((vector_size(16)));
    // Stops while fewer than four pixels are left; the plain loop below finishes the row from the
    // same x.
    for (; x + 4 <= n; x += 4) {
        Quad d;
        // Copied in and out with memcpy because a row may start at an address that is not a
        // multiple of 16.
        __builtin_memcpy(&d, row + x, sizeof d);
        Quad lo = (d & kLow) * inv, hi = ((d >> 8) & kLow) * inv;
        lo = ((lo + kOne + ((lo >> 8) & kLow)) >> 8) & kLow;
        hi = ((hi + kOne + ((hi >> 8) & kLow)) >> 8) & kLow;
        // The sum cannot carry into the next byte: colour's byte is at most alpha and the faded
        // byte at most 255 - alpha. The mask then clears bits that belong to no channel of the
        // output.
        d = (colour + (lo | (hi << 8))) & keep;
        __builtin_memcpy(row + x, &d, sizeof d);
    }
#endif
    for (; x < n; ++x) {
        const Uint32 d = row[x];
        Uint32 lo = (d & kLow) * inv, hi = ((d >> 8) & kLow) * inv;
        // For a byte of 200 and inv 127 the product is 25400; (25400 + 1 + 99) >> 8 gives 99, the
        // same as 25400 / 255 rounded down.
        lo = ((lo + kOne + ((lo >> 8) & kLow)) >> 8) & kLow;
        hi = ((hi + kOne + ((hi >> 8) & kLow)) >> 8) & kLow;
        row[x] = (colour + (lo | (hi << 8))) & keep;
    }
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    SetDrawBlend(true);
}

SdlRenderer::~SdlRenderer() {
    SDL_FreeSurface(scratch_);
    // Entries in textures_ own just their texture: the pixels belong to the Texture they were made
    // from. Text lines and composed pictures own their surfaces too, so those are freed below.
    for (auto& [k, c] : textures_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : texts_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        SDL_FreeSurface(c.pixels);
    }
    for (auto& [k, c] : sliced_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        SDL_FreeSurface(c.pixels);
    }
}

// The last mode set is remembered to skip needless SDL calls. Code that changes the renderer's
// draw blend mode has to go through here, or the remembered value goes stale and a needed change
// is skipped.
void SdlRenderer::SetDrawBlend(bool blend) {
    const int mode = blend ? 1 : 0;
    if (drawBlend_ == mode) return;
    drawBlend_ = mode;
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// The smaller of the two ratios makes the whole canvas fit, and the offsets split what is left
// over. A canvas of 1000 × 500 on an output of 2000 × 1500 gets scale 2 and offsets 0 and 250.
// Cached pictures and text need no clearing after a change, since their keys hold pixel sizes and
// the old ones age out.
void SdlRenderer::FitCanvas(int outputWidth, int outputHeight) {
    scale_ = std::min(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight);
    offsetX_ = (outputWidth - kCanvasWidth * scale_) * 0.5f;
    offsetY_ = (outputHeight - kCanvasHeight * scale_) * 0.5f;
}

void SdlRenderer::BeginFrame(bool clear) {
    // Every lastUsed stamp is compared with this counter, so it has to advance exactly once a
    // frame for the ages in Prune and the steadiness test in Composed to mean frames.
    ++frame_;
    clips_.clear();
    // A clip left from an earlier frame would cut the margin fills below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (clear) {
        SDL_RenderClear(renderer_);
        return;
    }
    // The letterbox margins only.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const PixelRect c = ToPixels({0, 0, kCanvasWidth, kCanvasHeight});
    // Top and bottom span the full width, left and right just the height of the canvas, so no
    // pixel is filled twice. With the canvas at y 250 to 1250 of a 2000 × 1500 output, the first
    // two are 250 high and the side ones have no width and are skipped.
    const SDL_Rect margins[4] = {{0, 0, ow, c.y},
                                 {0, c.y + c.h, ow, oh - (c.y + c.h)},
                                 {0, c.y, c.x, c.h},
                                 {c.x + c.w, c.y, ow - (c.x + c.w), c.h}};
    SetDrawBlend(false);
    for (const SDL_Rect& m : margins)
        if (m.w > 0 && m.h > 0) SDL_RenderFillRect(renderer_, &m);
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Runs after the frame's draws, so whatever they used carries the current frame number and
    // survives.
    Prune();
}

namespace {
// Keep what was used in the last few seconds; text changes every frame in
// some screens (timers), so the caches must not grow without bound.
template <class Map>
void DropUnused(Map& cache, std::uint64_t frame, std::uint64_t keepFrames = 180) {
    for (auto it = cache.begin(); it != cache.end();) {
        // Stamps never run ahead of the frame counter, so the unsigned difference cannot wrap. At
        // the default, an entry last used in frame 100 is kept through frame 280 and dropped in
        // 281.
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // Lets the same function serve entry types with and without a pixels member.
            if constexpr (requires { it->second.pixels; }) SDL_FreeSurface(it->second.pixels);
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
    // Composed panels are as large as they are drawn: they go sooner, and
    // one composed at its first draw goes when the next frame did not draw it.
    for (auto it = sliced_.begin(); it != sliced_.end();) {
        const Sliced& e = it->second;
        // A panel composed at its first draw in frame 10 survives that frame's end, and is freed
        // at the end of frame 11 if it was not drawn again. An entry with uses of 1 but nothing
        // composed costs little and stays, up to 60 frames.
        if (frame_ - e.lastUsed > 60 || (e.uses == 1 && e.lastUsed < frame_ && (e.texture || e.pixels))) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            SDL_FreeSurface(e.pixels);
            it = sliced_.erase(it);
        } else {
            ++it;
        }
    }
    if (scratch_ && frame_ - scratchUsed_ > 60) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
    // ResizedInPlace looks back one frame at most, so older positions have no use.
    for (auto it = placed_.begin(); it != placed_.end();)
        it = frame_ - it->second.lastUsed > 2 ? placed_.erase(it) : std::next(it);
}

// Rounds the two edges and takes the size from them, instead of rounding the size, so rectangles
// that share an edge leave no gap or overlap. At scale 1.5 and offset 0, x 0 to 1 becomes pixels 0
// to 2 and x 1 to 2 becomes 2 to 3: equal widths in canvas units may differ by a pixel.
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
    // A true result also covers a rectangle that is clipped away entirely; false means that SDL
    // has to draw it.
    if (c.a != 255 && BlendIntoOutput(sr, c)) return;
    SetDrawBlend(c.a != 255);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &sr);
}

// Blends a translucent fill by writing the surface's memory. Returns true when the fill is dealt
// with, even if nothing of it was visible, and false when the caller must use SDL.
bool SdlRenderer::BlendIntoOutput(const SDL_Rect& r, Color c) {
    // Only on the output itself (not while composing into a texture), 32 bits a pixel.
    if (!output_ || SDL_GetRenderTarget(renderer_) || output_->format->BytesPerPixel != 4) return false;
    SDL_Rect area = r, bounds{0, 0, output_->w, output_->h};
    if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
    if (!clips_.empty()) {
        // The top of the stack is already cut to the clips below it, so it alone is enough.
        const PixelRect& k = clips_.back();
        SDL_Rect clip{k.x, k.y, k.w, k.h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    // What SDL has queued is drawn first, so the order of the calls holds.
    SDL_RenderFlush(renderer_);
    const SDL_PixelFormat* f = output_->format;
    const Uint32 a = c.a, inv = 255 - c.a;
    // The colour premultiplied by its alpha, as SDL's blend does it, in the
    // output's layout; the alpha byte (when there is one) blends the same way.
    const Uint32 keep = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    // Red 200 at alpha 128 premultiplies to 100. Over an output red of 100, BlendRow adds 100 ×
    // 127 / 255 = 49 and stores 149.
    const Uint32 colour = ((c.r * a / 255) << f->Rshift) | ((c.g * a / 255) << f->Gshift) |
                          ((c.b * a / 255) << f->Bshift) | (f->Amask ? a << f->Ashift : 0);
    if (SDL_MUSTLOCK(output_)) SDL_LockSurface(output_);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch counts bytes, so the row is found on a byte pointer, and area.x is added after
        // the cast, in pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) + y * output_->pitch) + area.x;
        BlendRow(row, area.w, colour, inv, keep);
    }
    if (SDL_MUSTLOCK(output_)) SDL_UnlockSurface(output_);
    return true;
}

// True when pixels may be written straight into the output. While a render target is set, drawing
// belongs in that texture instead, so this turns false even with an output surface. BlitDirect and
// BlitScaledDirect do not test it themselves; their callers must.
bool SdlRenderer::Direct() const {
    return output_ && output_->format->BytesPerPixel == 4 && !SDL_GetRenderTarget(renderer_);
}

namespace {
// x / 255 rounded down, for x ≤ 255 × 255.
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// One source pixel (straight alpha) blended into one output pixel as SDL's
// modulated blend does it: the source tinted, its alpha faded, premultiplied.
struct PixelBlend {
    // Both pixels lay their bytes out alike and the source is untinted: two
    // bytes a word at a time (x / 255 as in Div255, in each 16-bit half).
    bool sameLayout;
    // srcAmask is ORed into source pixels to make their alpha byte 255; keep masks the result to
    // the bits the output really uses.
    Uint32 srcAmask, keep;
    int srs, sgs, sbs, sas;
    bool srcAlpha;
    int drs, dgs, dbs, das;
    // Zero when the output has no alpha channel, in which case no alpha is written.
    Uint32 dam;
    Uint32 mr, mg, mb, ma;
    bool colourMod;
    PixelBlend(const SDL_PixelFormat* sf, const SDL_PixelFormat* df, Color tint)
        : sameLayout(sf->Rmask == df->Rmask && sf->Gmask == df->Gmask && sf->Bmask == df->Bmask &&
                     (df->Amask == 0 || sf->Amask == df->Amask) && tint.r == 255 && tint.g == 255 && tint.b == 255),
          srcAmask(sf->Amask), keep(df->Rmask | df->Gmask | df->Bmask | df->Amask),
          srs(sf->Rshift), sgs(sf->Gshift), sbs(sf->Bshift), sas(sf->Ashift), srcAlpha(sf->Amask != 0),
          drs(df->Rshift), dgs(df->Gshift), dbs(df->Bshift), das(df->Ashift), dam(df->Amask), mr(tint.r), mg(tint.g),
          mb(tint.b), ma(tint.a), colourMod(tint.r != 255 || tint.g != 255 || tint.b != 255) {}
    // Takes the source pixel's alpha, or 255 if it has none, fades it by the tint's alpha, then
    // picks the cheapest way: skip at 0, overwrite at 255, blend otherwise. Source alpha 200 with
    // tint alpha 128 gives 25600 / 255 = 100.
    void operator()(Uint32 p, Uint32& o) const {
        Uint32 a = srcAlpha ? (p >> sas) & 0xff : 255;
        if (ma != 255) a = Div255(a * ma);
        if (a == 0) return;
        if (sameLayout) {
            if (a == 255) {
                o = (p | srcAmask) & keep;
                return;
            }
            // The source's alpha byte taken as 255 premultiplies to a.
            constexpr Uint32 kLow = 0x00ff00ffu, kOne = 0x00010001u;
            const Uint32 q = p | srcAmask, d = o, inv = 255 - a;
            auto div = [](Uint32 x) { return ((x + kOne + ((x >> 8) & kLow)) >> 8) & kLow; };
            // Both products are rounded down before they are added, so a byte reaches at most a +
            // inv = 255 and cannot carry into the next one.
            const Uint32 lo = div((q & kLow) * a) + div((d & kLow) * inv);
            const Uint32 hi = div(((q >> 8) & kLow) * a) + div(((d >> 8) & kLow) * inv);
            o = (lo | (hi << 8)) & keep;
            return;
        }
        // The layouts differ or there is a tint, so each channel is taken out, tinted and put back
        // at the output's own shift.
        Uint32 r = (p >> srs) & 0xff, g = (p >> sgs) & 0xff, b = (p >> sbs) & 0xff;
        if (colourMod) {
            r = Div255(r * mr);
            g = Div255(g * mg);
            b = Div255(b * mb);
        }
        if (a == 255) {
            o = (r << drs) | (g << dgs) | (b << dbs) | (dam ? 255u << das : 0u);
            return;
        }
        const Uint32 d = o, inv = 255 - a;
        r = Div255(r * a) + Div255(((d >> drs) & 0xff) * inv);
        g = Div255(g * a) + Div255(((d >> dgs) & 0xff) * inv);
        b = Div255(b * a) + Div255(((d >> dbs) & 0xff) * inv);
        Uint32 out = (r << drs) | (g << dgs) | (b << dbs);
        // An opaque output stays opaque: with a = 100 and an output alpha of 255 this is 100 + 155
        // = 255.
        if (dam) out |= (a + Div255(((d >> das) & 0xff) * inv)) << das;
        o = out;
    }
};

// Copies `from` of `src` scaled to `to` of `dst` (both RGBA32) with SDL's
// own bilinear stretch: the same pixels as its linear scaled copy.
bool ScaleInto(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to) {
    // An empty piece counts as done, so a caller that fills a picture piece by piece does not take
    // it for a failure.
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return true;
    SDL_Rect f = from, t = to;
    // The stretch overwrites the destination, alpha included, and does not blend. It needs both
    // surfaces in the same format, which is why callers check for RGBA32 first.
    return SDL_SoftStretchLinear(src, &f, dst, &t) == 0;
}
}  // namespace

// Cuts area to the output and the current clip, and returns false when nothing is left. Direct
// writes depend on this for staying inside the surface's memory, as SDL's own clipping does not
// apply to them. output_ must be set.
bool SdlRenderer::ClipToOutput(SDL_Rect& area) const {
    SDL_Rect bounds{0, 0, output_->w, output_->h};
    if (!SDL_IntersectRect(&area, &bounds, &area)) return false;
    if (!clips_.empty()) {
        const PixelRect& k = clips_.back();
        SDL_Rect clip{k.x, k.y, k.w, k.h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return false;
    }
    return true;
}

// Blends a picture pixel for pixel, without scaling, with its top left at x, y in output pixels.
// The area is clipped on the output side only, so part must already lie inside src. Call it only
// when Direct() is true.
void SdlRenderer::BlitDirect(const SDL_Surface* src, const SDL_Rect* part, int x, int y, Color tint, bool opaque) {
    SDL_Rect from = part ? *part : SDL_Rect{0, 0, src->w, src->h};
    SDL_Rect area{x, y, from.w, from.h};
    if (!ClipToOutput(area)) return;
    // What SDL has queued is drawn first, so the order of the calls holds.
    SDL_RenderFlush(renderer_);
    const PixelBlend blend(src->format, output_->format, tint);
    if (SDL_MUSTLOCK(output_)) SDL_LockSurface(output_);
    // A plain copy is right only if no pixel would change on the way: opaque source, no tint, no
    // fade and the same byte layout on both sides.
    if (opaque && !blend.colourMod && tint.a == 255 && src->format->format == output_->format->format) {
        // Copied as it is, row by row.
        for (int row = 0; row < area.h; ++row)
            std::memcpy(static_cast<Uint8*>(output_->pixels) + (area.y + row) * output_->pitch + area.x * 4,
                        static_cast<const Uint8*>(src->pixels) + (from.y + area.y - y + row) * src->pitch +
                            (from.x + area.x - x) * 4,
                        static_cast<std::size_t>(area.w) * 4);
        if (SDL_MUSTLOCK(output_)) SDL_UnlockSurface(output_);
        return;
    }
    for (int row = 0; row < area.h; ++row) {
        // The source start moves along with whatever was clipped off. A picture drawn at x = -10
        // has area.x = 0, so reading starts at its column 10; rows work the same way.
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                        (from.y + area.y - y + row) * src->pitch) +
                        (from.x + area.x - x);
        auto* o = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) + (area.y + row) * output_->pitch) +
                  area.x;
        for (int i = 0; i < area.w; ++i) blend(s[i], o[i]);
    }
    if (SDL_MUSTLOCK(output_)) SDL_UnlockSurface(output_);
}

void SdlRenderer::BlitScaledDirect(SDL_Surface* src, const SDL_Rect& to, Color tint, bool opaque) {
    SDL_Rect area = to;
    if (src->w <= 0 || src->h <= 0 || to.w <= 0 || to.h <= 0 || !ClipToOutput(area)) return;
    if (src->format->format != SDL_PIXELFORMAT_RGBA32) return;
    // Scaled into a kept scratch picture, then blended.
    if (!scratch_ || scratch_->w < to.w || scratch_->h < to.h) {
        SDL_FreeSurface(scratch_);
        scratch_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(to.w, scratch_ ? scratch_->w : 0),
                                                  std::max(to.h, scratch_ ? scratch_->h : 0), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        if (!scratch_) return;
    }
    // The stamp lets Prune free the scratch picture after more than 60 frames without use.
    scratchUsed_ = frame_;
    if (!ScaleInto(src, SDL_Rect{0, 0, src->w, src->h}, scratch_, SDL_Rect{0, 0, to.w, to.h})) return;
    // The scratch picture may be larger than this one and hold remains of earlier ones beyond it,
    // so just this corner is blended.
    const SDL_Rect part{0, 0, to.w, to.h};
    BlitDirect(scratch_, &part, to.x, to.y, tint, opaque);
    // With singleFrame_ set, the scratch picture is not held on to after the draw.
    if (singleFrame_) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
}

// Uploads the composed pixels the first time a texture is needed, such as when drawing into a
// layer while Direct() is false. The pixels stay, so both ways of drawing remain open. Nearest
// scaling fits because the picture already has its final size.
SDL_Texture* SdlRenderer::TextureOf(Sliced& e) {
    if (!e.texture && e.pixels) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, e.pixels);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
        }
    }
    return e.texture;
}

// Serves text lines, which own their pixels. Pictures in textures_ have none here and go through
// PictureTexture, which reads the Texture's surface.
SDL_Texture* SdlRenderer::TextureOf(Cached& c) {
    if (!c.texture && c.pixels) {
        c.texture = SDL_CreateTextureFromSurface(renderer_, c.pixels);
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    return c.texture;
}

// Finds or makes the entry for a picture and marks it as used in this frame. Returns null if the
// picture has no surface, or its texture could not be made without an output surface; nothing is
// stored then, so the next draw tries again. With an output surface the entry may come back
// without a texture, so callers must not assume one.
SdlRenderer::Cached* SdlRenderer::CachedTexture(const Texture& t) {
    auto it = textures_.find(t.Serial());
    if (it == textures_.end()) {
        if (!t.Surface()) return nullptr;
        Cached c{nullptr, t.Width(), t.Height(), frame_};
        c.opaque = t.Opaque();
        // A software output draws straight from the picture's own pixels: its
        // texture (a copy of them) is made only when something needs it.
        if (!output_ && !PictureTexture(c, t)) return nullptr;
        it = textures_.emplace(t.Serial(), c).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SDL_Texture* SdlRenderer::PictureTexture(Cached& c, const Texture& t) {
    if (!c.texture && t.Surface()) {
        c.texture = SDL_CreateTextureFromSurface(renderer_, t.Surface());
        if (c.texture) SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        // -1 matches neither mode, so the next SetBlend is sure to set the mode on the new
        // texture.
        c.blend = -1;
    }
    return c.texture;
}

// Sets blend mode, colour and alpha together before each draw, since a texture keeps the values of
// its last use and Composed resets them on the source.
SDL_Texture* SdlRenderer::TintedPictureTexture(Cached& c, const Texture& t, Color tint) {
    SDL_Texture* tex = PictureTexture(c, t);
    if (!tex) return nullptr;
    SetBlend(c, tint);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    return tex;
}

void SdlRenderer::SetBlend(Cached& c, Color tint) {
    // An opaque picture drawn at full opacity covers what lies below: no blending.
    const int mode = c.opaque && tint.a == 255 ? 0 : 1;
    // c.blend mirrors the texture's real mode; code that sets the mode directly has to update it
    // too, as Composed does.
    if (c.blend == mode) return;
    c.blend = mode;
    SDL_SetTextureBlendMode(c.texture, mode ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// Picks the cheapest route. At its own size a picture is blitted directly; at another size, up to
// kMaxScaledPixels, a scaled copy is kept through Composed; larger ones are scaled at each draw.
// Rotated pictures, and those drawn with no direct access to the output, go through SDL textures.
void SdlRenderer::DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotationDegrees) {
    if (tint.a == 0) return;
    Cached* cached = CachedTexture(t);
    if (!cached) return;
    PixelRect p = ToPixels(dst);
    SDL_Rect sr{p.x, p.y, p.w, p.h};
    if (rotationDegrees == 0.0f && p.w > 0 && p.h > 0) {
        if (p.w == t.Width() && p.h == t.Height()) {
            if (Direct() && t.Surface()) {
                BlitDirect(t.Surface(), nullptr, p.x, p.y, tint, cached->opaque);
                return;
            }
        } else if (p.w * p.h <= kMaxScaledPixels) {
            // A picture shown at another size than its own is scaled once, not every frame.
            char key[64];
            // Serial 12 shown at 300 × 200 gives "12/300x200". Panels share the same map, but
            // their keys use commas and a further slash, so the two kinds cannot meet.
            std::snprintf(key, sizeof key, "%llu/%dx%d", static_cast<unsigned long long>(t.Serial()), p.w, p.h);
            // Null at the first draw of a size, because now is false; the branches below then draw
            // without a kept copy.
            Sliced* scaled = Composed(key, p.w, p.h, [&] {
                SDL_Rect all{0, 0, p.w, p.h};
                SDL_RenderCopy(renderer_, cached->texture, nullptr, &all);
            }, *cached, false, [&](SDL_Surface* into) {
                SDL_Surface* from = t.Surface();
                if (!from || from->format->format != SDL_PIXELFORMAT_RGBA32) return false;
                return ScaleInto(from, SDL_Rect{0, 0, from->w, from->h}, into, SDL_Rect{0, 0, p.w, p.h});
            });
            if (Direct() && (scaled ? scaled->pixels != nullptr : t.Surface() != nullptr)) {
                // Until its size held for a second frame (a picture that grows
                // or shrinks is never kept), scaled as it is blended.
                if (scaled)
                    BlitDirect(scaled->pixels, nullptr, p.x, p.y, tint, scaled->opaque);
                else
                    BlitScaledDirect(t.Surface(), sr, tint, cached->opaque);
                return;
            }
            if (scaled) {
                if (SDL_Texture* st = TextureOf(*scaled)) {
                    // Set at each draw, because the same kept copy may be shown at full opacity
                    // once and faded the next time.
                    SDL_SetTextureBlendMode(st, cached->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                                 : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(st, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(st, tint.a);
                    SDL_RenderCopy(renderer_, st, nullptr, &sr);
                    return;
                }
            }
        }
    }
    // Reached by pictures above the size limit: they are scaled afresh each time instead of being
    // held in memory.
    if (rotationDegrees == 0.0f && p.w > 0 && p.h > 0 && Direct() && t.Surface()) {
        BlitScaledDirect(t.Surface(), sr, tint, cached->opaque);
        return;
    }
    SDL_Texture* tex = TintedPictureTexture(*cached, t, tint);
    if (!tex) return;
    if (rotationDegrees != 0.0f)
        SDL_RenderCopyEx(renderer_, tex, nullptr, &sr, rotationDegrees, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopy(renderer_, tex, nullptr, &sr);
}

// src is in the picture's own pixels with fractions cut off, dst in canvas units. Equal sizes are
// blitted directly; for a scaled part SDL does the work and no scaled copy is kept.
void SdlRenderer::DrawTexturePart(const Texture& t, const Rect& src, const Rect& dst, Color tint) {
    if (tint.a == 0 || src.w <= 0 || src.h <= 0) return;
    Cached* cached = CachedTexture(t);
    if (!cached) return;
    PixelRect p = ToPixels(dst);
    if (p.w <= 0 || p.h <= 0) return;
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    SDL_Rect d{p.x, p.y, p.w, p.h};
    if (p.w == s.w && p.h == s.h && Direct() && t.Surface()) {
        SDL_Rect whole{0, 0, t.Width(), t.Height()};
        // Keeps the part within the picture, since BlitDirect does not check its source; a part
        // wholly outside draws nothing.
        if (SDL_IntersectRect(&s, &whole, &s)) BlitDirect(t.Surface(), &s, p.x, p.y, tint, cached->opaque);
        return;
    }
    SDL_Texture* tex = TintedPictureTexture(*cached, t, tint);
    if (!tex) return;
    SDL_RenderCopy(renderer_, tex, &s, &d);
}

// Splits picture and target into three columns and three rows. border is measured in picture
// pixels and corner in canvas units, so the corners can be shown at another size than they are
// stored in.
SdlRenderer::SliceLayout SdlRenderer::LayoutSliced(const Texture& t, float border, float corner,
                                                   const Rect& dst) const {
    SliceLayout l;
    const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    const float s = border, d = corner;
    // A picture 64 wide with border 16 is cut at 0, 16, 48 and 64. Drawn at x 100, 300 wide with
    // corner 20, the cuts land at 100, 120, 380 and 400, so the middle 32 pixels stretch over 260
    // units.
    const float sx[4] = {0, s, tw - s, tw}, sy[4] = {0, s, th - s, th};
    std::copy(sx, sx + 4, l.sx);
    std::copy(sy, sy + 4, l.sy);
    const float dx[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
    // The pieces in output pixels, exactly as they are drawn one by one.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            l.pieces[j][i] = ToPixels({dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
    // Origin and size come from the rounded pieces, so the composed picture covers the very pixels
    // the nine pieces would.
    l.ox = l.pieces[0][0].x;
    l.oy = l.pieces[0][0].y;
    l.w = l.pieces[0][2].x + l.pieces[0][2].w - l.ox;
    l.h = l.pieces[2][0].y + l.pieces[2][0].h - l.oy;
    char key[160];
    // Positions are taken relative to the origin, so one composed panel serves several places on
    // the screen. Two places where rounding moves an inner edge by a pixel get separate keys. The
    // corner size needs no field of its own, as it shows in those edges.
    std::snprintf(key, sizeof key, "%llu/%g/%d,%d,%d,%d/%d,%d,%d,%d", static_cast<unsigned long long>(t.Serial()),
                  static_cast<double>(border), l.pieces[0][1].x - l.ox, l.pieces[0][2].x - l.ox, l.w,
                  l.pieces[1][0].y - l.oy, l.pieces[2][0].y - l.oy, l.h, l.pieces[1][1].w, l.pieces[1][1].h);
    l.key = key;
    return l;
}

// Like ReadySliced and ReadyText, it asks without touching lastUsed, so asking does not keep an
// entry alive.
bool SdlRenderer::Ready(const Texture& t) const { return textures_.count(t.Serial()) != 0; }

bool SdlRenderer::ReadySliced(const Texture& t, float border, float corner, const Rect& dst) const {
    if (!Ready(t)) return false;
    const auto it = sliced_.find(LayoutSliced(t, border, corner, dst).key);
    // An entry is made at the first draw even if nothing is composed yet, so finding the key is
    // not enough.
    return it != sliced_.end() && (it->second.pixels || it->second.texture);
}

bool SdlRenderer::ReadyText(std::string_view utf8, float pointSize, bool bold) const {
    // Empty text counts as ready because DrawText draws nothing for it.
    return utf8.empty() || texts_.count(TextKey(utf8, pointSize, bold)) != 0;
}

// Draws a panel as one composed picture instead of nine pieces. Composed gets two ways to fill it,
// one through SDL copies and one in memory, and uses what the output allows. If it returns nothing
// usable, the base class draws the panel.
void SdlRenderer::DrawTextureSliced(const Texture& t, float border, float corner, const Rect& dst, Color tint) {
    if (tint.a == 0) return;
    const SliceLayout l = LayoutSliced(t, border, corner, dst);
    const auto& pieces = l.pieces;
    const auto& sx = l.sx;
    const auto& sy = l.sy;
    const int ox = l.ox, oy = l.oy, w = l.w, h = l.h;
    if (w <= 0 || h <= 0) return;
    const std::string& key = l.key;
    Cached* source = CachedTexture(t);
    if (!source) return;
    // A panel is normally composed at its first draw. One that is changing size in place waits
    // until the size holds, or each step of the change would leave behind a picture used once.
    const bool now = !singleFrame_ && !ResizedInPlace(t.Serial(), ox, oy, w, h);
    Sliced* composed = Composed(key, w, h, [&] {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const PixelRect& p = pieces[j][i];
                if (p.w <= 0 || p.h <= 0 || sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
                SDL_Rect sr{static_cast<int>(sx[i]), static_cast<int>(sy[j]), static_cast<int>(sx[i + 1] - sx[i]),
                            static_cast<int>(sy[j + 1] - sy[j])};
                // The composed picture starts at 0, 0, so the panel's place in the output is taken
                // off.
                SDL_Rect dr{p.x - ox, p.y - oy, p.w, p.h};
                SDL_RenderCopy(renderer_, source->texture, &sr, &dr);
            }
    }, *source, now, [&](SDL_Surface* into) {
        SDL_Surface* from = t.Surface();
        // Returning false makes Composed drop the surface and try the texture route instead.
        if (!from || from->format->format != SDL_PIXELFORMAT_RGBA32) return false;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const PixelRect& p = pieces[j][i];
                if (p.w <= 0 || p.h <= 0 || sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
                const SDL_Rect sr{static_cast<int>(sx[i]), static_cast<int>(sy[j]), static_cast<int>(sx[i + 1] - sx[i]),
                                  static_cast<int>(sy[j + 1] - sy[j])};
                if (!ScaleInto(from, sr, into, SDL_Rect{p.x - ox, p.y - oy, p.w, p.h})) return false;
            }
        return true;
    });
    if (composed && Direct() && composed->pixels) {
        BlitDirect(composed->pixels, nullptr, ox, oy, tint, composed->opaque);
        return;
    }
    SDL_Texture* texture = composed ? TextureOf(*composed) : nullptr;
    if (!texture) {
        Renderer::DrawTextureSliced(t, border, corner, dst, tint);
        return;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_Rect dr{ox, oy, w, h};
    SDL_RenderCopy(renderer_, texture, nullptr, &dr);
}

// Tells whether this picture was drawn at the same place with another size in this frame or the
// one before, and notes the new size. At 300 wide in frame 50 and 310 in frame 51 it returns true;
// a place not seen before returns false.
bool SdlRenderer::ResizedInPlace(std::uint64_t serial, int x, int y, int w, int h) {
    // The casts through 32 bits keep a negative x or y from spreading ones over the other half. If
    // two places ever mix to the same number, the worst outcome is a panel composed a draw later.
    const std::uint64_t at = serial * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                                                              static_cast<std::uint32_t>(y));
    auto [it, fresh] = placed_.try_emplace(at);
    Placed& p = it->second;
    const bool resized = !fresh && p.lastUsed + 1 >= frame_ && (p.w != w || p.h != h);
    // Overwrites the record, so it must follow the comparison above.
    p = {frame_, w, h};
    return resized;
}

// Returns the kept picture for key, composing it if allowed, or null when the caller has to draw
// some other way. A result holds pixels, a texture or both. A failed attempt leaves an empty
// entry, and a later draw tries again.
SdlRenderer::Sliced* SdlRenderer::Composed(const std::string& key, int w, int h, const std::function<void()>& draw,
                                           Cached& source, bool now,
                                           const std::function<bool(SDL_Surface*)>& drawPixels) {
    auto [it, fresh] = sliced_.try_emplace(key);
    Sliced& entry = it->second;
    // Composed only once the size has held for a second draw, so a picture
    // that changes size every frame is not composed every frame.
    const bool steady = now || (!fresh && entry.lastUsed + 1 >= frame_);
    // Counts frames, not draws: a picture drawn five times in its first frame still has uses of 1,
    // which Prune relies on.
    if (fresh || entry.lastUsed != frame_) ++entry.uses;
    entry.lastUsed = frame_;
    if (entry.texture || entry.pixels) return &entry;
    if (!steady) return nullptr;
    entry.opaque = source.opaque;
    if (output_ && drawPixels) {
        // A software output: composed in memory, without a texture.
        entry.pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (entry.pixels && drawPixels(entry.pixels)) return &entry;
        SDL_FreeSurface(entry.pixels);
        entry.pixels = nullptr;
    }
    // Composed by SDL from the picture's texture: none yet, and the caller draws it directly.
    if (!source.texture) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    // Composed inside whatever is being drawn into now (the output, or a layer of it).
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    // The source's own pixels, alpha included.
    SetDrawBlend(false);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Blending is off so that straight alpha is stored. Blended here, a colour of 200 at alpha 128
    // would be stored as 100, and the later draw would halve it again. source.blend is updated
    // along with the texture so SetBlend knows the real mode.
    source.blend = 0;
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    draw();
    entry.opaque = source.opaque;
    // A software output keeps the pixels, drawn straight into it from then on.
    if (output_) {
        entry.pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (entry.pixels &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, entry.pixels->pixels, entry.pixels->pitch) != 0) {
            SDL_FreeSurface(entry.pixels);
            entry.pixels = nullptr;
        }
    }
    SDL_SetRenderTarget(renderer_, drawingInto);
    // The clip in force follows the render target, so the top of our stack is set again after the
    // switch.
    ApplyClip();
    // With the pixels read back the texture is no longer needed. If reading failed, the texture
    // itself is kept below and owned by the entry.
    if (entry.pixels) {
        SDL_DestroyTexture(target);
        return &entry;
    }
    SDL_SetTextureBlendMode(target, source.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    entry.texture = target;
    return &entry;
}

// "Go" at size 12 and scale 1.5 gives "Go", the separator, "18" and "r". Colour is left out
// because lines are rendered white and tinted when drawn, so one entry serves them all.
std::string SdlRenderer::TextKey(std::string_view utf8, float pointSize, bool bold) const {
    // Glyphs are rendered at the output's pixel size, so text stays sharp at any window size.
    const int px = std::max(1, static_cast<int>(std::lround(pointSize * scale_)));
    std::string key;
    key.reserve(utf8.size() + 16);
    key.append(utf8);
    key.push_back('\x1f');
    key.append(std::to_string(px));
    key.push_back(bold ? 'b' : 'r');
    return key;
}

SdlRenderer::Cached* SdlRenderer::TextTexture(std::string_view utf8, float pointSize, bool bold) {
    // Must match the size worked out in TextKey, or a line would be stored under a size it was not
    // rendered at.
    const int px = std::max(1, static_cast<int>(std::lround(pointSize * scale_)));
    std::string key = TextKey(utf8, pointSize, bold);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_.Get(px, bold);
        if (!font) return nullptr;
        // A string_view need not end in a zero byte, which SDL_ttf expects.
        std::string s(utf8);
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        Cached line{nullptr, surf->w, surf->h, frame_};
        if (output_ && surf->format->BytesPerPixel == 4) {
            // A software output: the line is drawn straight from its pixels.
            line.pixels = surf;
        } else {
            line.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            SDL_FreeSurface(surf);
            // Nothing is stored on failure, so the line is tried again at its next draw.
            if (!line.texture) return nullptr;
            SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        }
        it = texts_.emplace(std::move(key), line).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color c, bool bold) {
    if (utf8.empty() || c.a == 0) return;
    Cached* line = TextTexture(utf8, pointSize, bold);
    if (!line) return;
    // Just the position is scaled. Width and height are those of the rendered line, already in
    // output pixels, so glyphs are copied one to one.
    SDL_Rect dst{static_cast<int>(std::lround(offsetX_ + pos.x * scale_)),
                 static_cast<int>(std::lround(offsetY_ + pos.y * scale_)), line->w, line->h};
    if (line->pixels && Direct()) {
        BlitDirect(line->pixels, nullptr, dst.x, dst.y, c, false);
        return;
    }
    // Reached without a direct output, or while drawing into a layer; a line held as pixels gets
    // its texture here.
    SDL_Texture* texture = TextureOf(*line);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

// Fills the cache ahead of the first draw and renews lastUsed, so a prepared picture that is never
// drawn still ages out. A failure is ignored, and the draw itself tries again.
void SdlRenderer::Prepare(const Texture& t) { CachedTexture(t); }

void SdlRenderer::PrepareText(std::string_view utf8, float pointSize, bool bold) {
    if (!utf8.empty()) TextTexture(utf8, pointSize, bold);
}

const FontMetrics& SdlRenderer::Metrics() const { return fonts_; }
const FontMetrics& SdlRenderer::BoldMetrics() const { return fonts_.Bold(); }

// Each clip is cut to the one it is nested in, so the top of the stack is always the full answer.
// Inside an outer x range of 10 to 60, an inner 50 to 90 leaves 50 to 60.
void SdlRenderer::PushClip(const Rect& r) {
    PixelRect p = ToPixels(r);
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        int x0 = std::max(p.x, o.x), y0 = std::max(p.y, o.y);
        int x1 = std::min(p.x + p.w, o.x + o.w), y1 = std::min(p.y + p.h, o.y + o.h);
        // An inner range of 70 to 90 in that outer one would come out as -10 wide; it is held at
        // 0, which lets nothing through.
        p = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(p);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // A pop too many changes nothing, and pushes without a pop end with the frame, when the stack
    // is cleared.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// Passes the top of the stack to SDL for its own draws. Direct writes read clips_ themselves, so
// the two agree only if each change to the stack is followed by this call or a reset of SDL's
// clip.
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
