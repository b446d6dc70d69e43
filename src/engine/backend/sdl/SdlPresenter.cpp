#include "engine/backend/sdl/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

// One draw call of a frame.
struct SdlPresenter::Call {
    enum class Kind : std::uint8_t { Fill, Copy, Part, Sliced, Text, Push, Pop };
    Kind kind = Kind::Fill;
    Rect a, b;  // destination; source (a part) or unused
    Rect bounds;  // what the call may paint, in canvas units
    Color c;
    float f0 = 0.0f, f1 = 0.0f;  // rotation | point size | border and corner
    const Texture* texture = nullptr;
    std::uint64_t serial = 0;
    std::string text;
    bool bold = false;
    bool operator==(const Call& o) const {
        return kind == o.kind && SameRect(a, o.a) && SameRect(b, o.b) && c == o.c && f0 == o.f0 && f1 == o.f1 &&
               serial == o.serial && bold == o.bold && text == o.text;
    }
    static bool SameRect(const Rect& x, const Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; }
};

// One frame's draw calls, kept to compare with the next frame's and to be
// drawn. Textures are named by serial for the comparison; their pointers are
// only followed while the frame that took them down is being drawn.
class SdlPresenter::DisplayList final : public engine::Renderer {
public:
    using Kind = SdlPresenter::Call::Kind;
    using Call = SdlPresenter::Call;

    explicit DisplayList(const SdlRenderer& metrics) : metrics_(metrics) {}

    std::vector<Call> calls;

    void FillRect(const Rect& r, Color c) override {
        if (c.a != 0) Add(Kind::Fill, r, c);
    }
    void DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotation) override {
        if (tint.a == 0) return;
        Call& c = Add(Kind::Copy, dst, tint, &t);
        c.f0 = rotation;
        if (rotation != 0.0f) {
            // Turned about its centre, it stays inside the circle through its corners.
            const float r = 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
            const Vec2 m = dst.Center();
            c.bounds = {m.x - r, m.y - r, 2 * r, 2 * r};
        }
    }
    void DrawTexturePart(const Texture& t, const Rect& src, const Rect& dst, Color tint) override {
        if (tint.a != 0) Add(Kind::Part, dst, tint, &t).b = src;
    }
    void DrawTextureSliced(const Texture& t, float border, float corner, const Rect& dst, Color tint) override {
        if (tint.a == 0) return;
        Call& c = Add(Kind::Sliced, dst, tint, &t);
        c.f0 = border;
        c.f1 = corner;
    }
    void DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color color, bool bold) override {
        if (utf8.empty() || color.a == 0) return;
        Call& c = Add(Kind::Text, {pos.x, pos.y, 0, 0}, color);
        c.f0 = pointSize;
        c.text.assign(utf8);
        c.bold = bold;
        // The line's advance and height, with room for glyphs that reach past them.
        const FontMetrics& m = bold ? BoldMetrics() : Metrics();
        float w = 0.0f;
        for (std::size_t at = 0; at < utf8.size();) w += m.Advance(Utf8::Next(utf8, at), pointSize);
        const float pad = pointSize * 0.5f;
        c.bounds = {pos.x - pad, pos.y - pad, w + 2 * pad, m.LineHeight(pointSize) + 2 * pad};
    }
    const FontMetrics& Metrics() const override { return metrics_.Metrics(); }
    const FontMetrics& BoldMetrics() const override { return metrics_.BoldMetrics(); }
    void PushClip(const Rect& r) override { Add(Kind::Push, r, {}); }
    void PopClip() override { Add(Kind::Pop, {}, {}); }

private:
    Call& Add(Kind kind, const Rect& a, Color c, const Texture* t = nullptr) {
        Call& call = calls.emplace_back();
        call.kind = kind;
        call.a = a;
        call.bounds = a;
        call.c = c;
        call.texture = t;
        call.serial = t ? t->Serial() : 0;
        return call;
    }
    const SdlRenderer& metrics_;
};

namespace {

using Call = SdlPresenter::Call;
using Kind = SdlPresenter::Call::Kind;

bool CoversCanvas(const Rect& r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= kCanvasWidth && r.y + r.h >= kCanvasHeight;
}

// Whether the call paints every pixel of the canvas without letting anything below show.
bool HidesBelow(const Call& c) {
    if (c.c.a != 255 || !CoversCanvas(c.a)) return false;
    if (c.kind == Kind::Fill) return true;
    return c.kind == Kind::Copy && c.f0 == 0.0f && c.texture && c.texture->Opaque();
}

Rect Union(const Rect& x, const Rect& y) {
    const float x0 = std::min(x.x, y.x), y0 = std::min(x.y, y.y);
    const float x1 = std::max(x.x + x.w, y.x + y.w), y1 = std::max(x.y + x.h, y.y + y.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Intersects(const Rect& x, const Rect& y) {
    return x.x < y.x + y.w && y.x < x.x + x.w && x.y < y.y + y.h && y.y < x.y + x.h;
}

// Everything before the last call that hides the whole canvas is never seen:
// the index of that call, or `from` when none does.
std::size_t CoverStart(const std::vector<Call>& calls, std::size_t from, std::size_t to, bool* covered) {
    std::size_t start = from;
    *covered = false;
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Call& c = calls[i];
        if (c.kind == Kind::Push) ++depth;
        else if (c.kind == Kind::Pop) depth = std::max(0, depth - 1);
        else if (depth == 0 && HidesBelow(c)) {
            start = i;
            *covered = true;
        }
    }
    return start;
}

// One fill that looks like `over` drawn on top of `under` (same rectangle).
Color Compose(Color under, Color over) {
    const float a1 = under.a / 255.0f, a2 = over.a / 255.0f;
    const float a = 1.0f - (1.0f - a1) * (1.0f - a2);
    auto channel = [&](std::uint8_t c1, std::uint8_t c2) {
        const float v = (c2 * a2 + c1 * a1 * (1.0f - a2)) / a;
        return static_cast<std::uint8_t>(std::min(255.0f, v + 0.5f));
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b),
            static_cast<std::uint8_t>(std::min(255.0f, a * 255.0f + 0.5f))};
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* output)
    : sdl_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer, fonts)),
      current_(std::make_unique<DisplayList>(*renderer_)),
      last_(std::make_unique<DisplayList>(*renderer_)) {
    SDL_RendererInfo info{};
    keepsPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (keepsPixels_) renderer_->SetOutputSurface(output);
    windowOutput_ = keepsPixels_ && !output && SDL_RenderGetWindow(renderer);
}

SdlPresenter::~SdlPresenter() {
    if (layer_) SDL_DestroyTexture(layer_);
    SDL_FreeSurface(layerPixels_);
}

bool SdlPresenter::Present(const Application& app, int outputWidth, int outputHeight) {
    // A window's software renderer draws on the window's surface, which a
    // resize replaces: the surface of now.
    if (windowOutput_) {
        SDL_Surface* now = SDL_GetWindowSurface(SDL_RenderGetWindow(sdl_));
        if (now != renderer_->OutputSurface()) {
            renderer_->SetOutputSurface(now);
            invalid_ = true;
        }
    }
    renderer_->FitCanvas(outputWidth, outputHeight);
    std::vector<Call>& calls = current_->calls;
    calls.clear();
    app.Draw(*current_);
    PrepareHidden(calls);
    const std::vector<Call>& before = last_->calls;
    bool whole = invalid_ || outputWidth != lastWidth_ || outputHeight != lastHeight_ || !keepsPixels_ ||
                 calls.size() != before.size();
    // What changed since the last present: the calls that differ, where they
    // were and where they are now.
    Rect damage;
    bool changed = whole;
    for (std::size_t i = 0; !whole && i < calls.size(); ++i) {
        if (calls[i] == before[i]) continue;
        if (calls[i].kind == Kind::Push || calls[i].kind == Kind::Pop) {
            whole = true;
            break;
        }
        const Rect both = Union(calls[i].bounds, before[i].bounds);
        damage = changed ? Union(damage, both) : both;
        changed = true;
    }
    if (!changed) return false;
    // A change over most of the canvas is drawn whole.
    if (!whole && damage.w * damage.h > 0.5f * kCanvasWidth * kCanvasHeight) whole = true;
    if (!whole) {
        // A margin for the pixels that rounding and filtering reach.
        damage = {damage.x - 3, damage.y - 3, damage.w + 6, damage.h + 6};
    }

    // The calls before the first one that changed, when they stayed the same
    // for two frames running, are kept drawn in a layer: a dim or a window
    // animating over a still screen then costs one copy of it.
    std::size_t same = 0;
    while (same < calls.size() && same < before.size() && calls[same] == before[same]) ++same;
    const bool stillSize = !invalid_ && outputWidth == lastWidth_ && outputHeight == lastHeight_;
    std::size_t from = 0;
    if (whole && stillSize && UseLayer(calls, same, outputWidth, outputHeight)) {
        renderer_->BeginFrame(false);
        if (layerPixels_) {
            // Drawn on the output just now, or copied back onto it.
            if (!layerJustDrawn_) CopyPixels(layerPixels_, renderer_->OutputSurface());
            layerJustDrawn_ = false;
        } else {
            SDL_RenderCopy(sdl_, layer_, nullptr, nullptr);
        }
        from = layerCalls_.size();
        drawnCalls_ = 1 + Replay(calls, from, calls.size(), nullptr, false);
    } else {
        drawnCalls_ = Replay(calls, 0, calls.size(), whole ? nullptr : &damage, true);
    }
    // A frame that left something out is drawn whole next time, whatever it shows.
    const bool incomplete = leftOut_;
    lastLeftOut_ = leftOutCalls_;
    leftOutCalls_ = 0;
    leftOut_ = false;
    renderer_->EndFrame();
    SDL_RenderPresent(sdl_);
    lastSame_ = same;
    std::swap(current_, last_);
    lastWidth_ = outputWidth;
    lastHeight_ = outputHeight;
    invalid_ = incomplete;
    return true;
}

void SdlPresenter::PrepareHidden(const std::vector<Call>& calls) {
    bool covered = false;
    const std::size_t start = CoverStart(calls, 0, calls.size(), &covered);
    if (!covered) return;
    // Under a cover (a fade at its darkest) what shows once it lifts is made
    // ready a little each frame: pictures decoded and uploaded, lines rendered.
    const Uint64 began = SDL_GetPerformanceCounter();
    const Uint64 budget = SDL_GetPerformanceFrequency() / 250;  // 4 ms
    for (std::size_t i = 0; i < start; ++i) {
        const Call& c = calls[i];
        if (c.texture) renderer_->Prepare(*c.texture);
        else if (c.kind == Kind::Text) renderer_->PrepareText(c.text, c.f0, c.bold);
        if (SDL_GetPerformanceCounter() - began > budget) break;
    }
}

void SdlPresenter::ReplayWhole(const std::vector<Call>& calls, std::size_t to) {
    // A layer is kept for many frames: nothing may be left out of it.
    const double budget = prepareBudget_;
    prepareBudget_ = -1.0;
    Replay(calls, 0, to, nullptr, true);
    prepareBudget_ = budget;
}

void SdlPresenter::CopyPixels(SDL_Surface* from, SDL_Surface* to) {
    // What SDL has queued lands first.
    SDL_RenderFlush(sdl_);
    if (!from || !to || from->w != to->w || from->h != to->h) return;
    const std::size_t row = static_cast<std::size_t>(from->w) * 4;
    for (int y = 0; y < from->h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch,
                    static_cast<const Uint8*>(from->pixels) + y * from->pitch, row);
}

std::size_t SdlPresenter::VeiledUpTo(const std::vector<Call>& calls, std::size_t from, std::size_t to) {
    // The last call: a fill over the whole canvas that lets at most a fifth through.
    if (to <= from) return from;
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (calls[i].kind == Kind::Push) ++depth;
        else if (calls[i].kind == Kind::Pop) depth = std::max(0, depth - 1);
    }
    const Call& last = calls[to - 1];
    if (depth != 0 || last.kind != Kind::Fill || last.c.a < 208 || !CoversCanvas(last.a)) return from;
    return to - 1;
}

bool SdlPresenter::Ready(const Call& c) const {
    switch (c.kind) {
        case Kind::Copy:
        case Kind::Part: return renderer_->Ready(*c.texture);
        case Kind::Sliced: return renderer_->ReadySliced(*c.texture, c.f0, c.f1, c.a);
        case Kind::Text: return renderer_->ReadyText(c.text, c.f0, c.bold);
        default: return true;
    }
}

bool SdlPresenter::UseLayer(const std::vector<Call>& calls, std::size_t same, int width, int height) {
    // A layer in use stays while its calls still begin the frame.
    if ((layer_ || layerPixels_) && layerCalls_.size() <= calls.size() && layerWidth_ == width &&
        layerHeight_ == height &&
        std::equal(layerCalls_.begin(), layerCalls_.end(), calls.begin()))
        return true;
    // A new one once the same calls began two frames in a row, and only if worth keeping.
    if (same < 4 || same != lastSame_) return false;
    int depth = 0;
    for (std::size_t i = 0; i < same; ++i) {
        if (calls[i].kind == Kind::Push) ++depth;
        else if (calls[i].kind == Kind::Pop) --depth;
    }
    if (depth != 0) return false;
    SDL_Surface* output = renderer_->OutputSurface();
    if (output && output->format->BytesPerPixel == 4 && output->w == width && output->h == height) {
        // A software output: the calls are drawn on it as usual, and its
        // pixels kept; later frames copy them back.
        if (layerPixels_ && (layerPixels_->w != width || layerPixels_->h != height ||
                             layerPixels_->format->format != output->format->format)) {
            SDL_FreeSurface(layerPixels_);
            layerPixels_ = nullptr;
        }
        if (!layerPixels_) layerPixels_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, output->format->format);
        if (layerPixels_) {
            if (layer_) SDL_DestroyTexture(layer_);
            layer_ = nullptr;
            layerWidth_ = width;
            layerHeight_ = height;
            layerCalls_.assign(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(same));
            ReplayWhole(layerCalls_, same);
            renderer_->EndFrame();
            CopyPixels(output, layerPixels_);
            layerJustDrawn_ = true;
            return true;
        }
    }
    if (layer_ && (layerWidth_ != width || layerHeight_ != height)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) layer_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer_ || SDL_SetRenderTarget(sdl_, layer_) != 0) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = nullptr;
        layerCalls_.clear();
        return false;
    }
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    layerWidth_ = width;
    layerHeight_ = height;
    layerCalls_.assign(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(same));
    ReplayWhole(layerCalls_, same);
    renderer_->EndFrame();
    SDL_SetRenderTarget(sdl_, nullptr);
    return true;
}

std::size_t SdlPresenter::Replay(const std::vector<Call>& calls, std::size_t from, std::size_t to, const Rect* damage,
                                 bool begin) {
    bool covered = false;
    const std::size_t start = CoverStart(calls, from, to, &covered);
    int depth = 0;
    if (begin && !damage) {
        renderer_->BeginFrame(!covered);
    } else if (begin) {
        // The rest of the output keeps the pixels of the last present.
        renderer_->BeginFrame(false);
        renderer_->PushClip(*damage);
        if (!covered) renderer_->FillRect(*damage, Color{0, 0, 0, 255});
    }
    std::size_t drawn = 0;
    depth = 0;
    // Under a cover that lets little through (a fade near its darkest),
    // once the frame has spent its budget on calls not ready to draw (a
    // decode, glyphs, a panel to compose), the rest of those is left out and
    // made ready in the next frames: a new screen's first frames under the
    // fade do not decode and compose it all at once.
    const std::size_t veiled = begin && prepareBudget_ >= 0.0 ? VeiledUpTo(calls, from, to) : from;
    const Uint64 budget =
        static_cast<Uint64>(std::max(0.0, prepareBudget_) * static_cast<double>(SDL_GetPerformanceFrequency()));
    Uint64 preparing = 0;
    for (std::size_t i = start; i < to; ++i) {
        const Call& c = calls[i];
        if (damage && c.kind != Kind::Push && c.kind != Kind::Pop && !Intersects(c.bounds, *damage)) continue;
        const bool timed = i < veiled && !Ready(c);
        if (timed && preparing > budget) {
            leftOut_ = true;
            ++leftOutCalls_;
            continue;
        }
        const Uint64 t0 = timed ? SDL_GetPerformanceCounter() : 0;
        switch (c.kind) {
            case Kind::Fill: {
                // Full-canvas fills in a row (a background, a dim, a fade) become one.
                Color color = c.c;
                if (depth == 0 && CoversCanvas(c.a))
                    while (i + 1 < to && calls[i + 1].kind == Kind::Fill && CoversCanvas(calls[i + 1].a))
                        color = Compose(color, calls[++i].c);
                renderer_->FillRect(c.a, color);
                break;
            }
            case Kind::Copy: renderer_->DrawTexture(*c.texture, c.a, c.c, c.f0); break;
            case Kind::Part: renderer_->DrawTexturePart(*c.texture, c.b, c.a, c.c); break;
            case Kind::Sliced: renderer_->DrawTextureSliced(*c.texture, c.f0, c.f1, c.a, c.c); break;
            case Kind::Text: renderer_->DrawText(c.text, c.f0, {c.a.x, c.a.y}, c.c, c.bold); break;
            case Kind::Push:
                ++depth;
                renderer_->PushClip(c.a);
                break;
            case Kind::Pop:
                depth = std::max(0, depth - 1);
                renderer_->PopClip();
                break;
        }
        if (timed) preparing += SDL_GetPerformanceCounter() - t0;
        ++drawn;
    }
    if (begin && damage) renderer_->PopClip();
    return drawn;
}

}  // namespace engine
