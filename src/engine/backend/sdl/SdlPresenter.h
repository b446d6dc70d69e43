#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Application;
class FontLibrary;
class SdlRenderer;

// Draws an application's frame into an SDL renderer and presents it: the
// window's frame loop, the screen capture and the benchmarks present
// through it.
//
// The frame is first taken down as a list of draw calls (walking the tree
// is cheap; filling pixels is not). When the list is the same as the one
// presented last, on an output of the same size, nothing is drawn and
// nothing is presented: whatever changes a node's look, a running timer or
// animation, or an answer to input changes the list. Before the list is
// drawn, what a full opaque background covers is dropped (the clear
// included), and full-screen translucent fills that follow one another
// become one fill.
//
// A software renderer keeps its pixels from one present to the next, so
// there only the part of the canvas that changed is drawn again: the places
// of the calls that differ from the last frame's, before and after. When a
// change covers most of the canvas (a dim fading over a still screen), the
// calls that stayed the same beneath it are kept drawn in a layer and copied.
// While a cover hides everything (a fade at its darkest), what lies beneath
// is made ready a few milliseconds a frame, so the frame that uncovers it
// does not decode and render it all at once. Under a cover that lets at
// most a fifth through, a frame whose budget is spent leaves out what is
// not ready yet (drawn from the next frame on, whole).
class SdlPresenter {
public:
    // `output` is the surface a software renderer was made on, when the caller
    // has it; a window's software renderer draws on the window's surface.
    SdlPresenter(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* output = nullptr);
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Draws and presents the frame on an output of the given pixel size,
    // unless it shows what was presented last; whether it was drawn.
    bool Present(const Application& app, int outputWidth, int outputHeight);
    // The next frame is drawn whatever it shows: the window was exposed or
    // resized (what a window shows after a present is not kept).
    void Invalidate() { invalid_ = true; }

    // Draw calls of the last frame drawn, after dropping the covered ones.
    std::size_t DrawnCalls() const { return drawnCalls_; }
    // Calls the last frame drawn left out under a dark cover, not ready yet.
    std::size_t LeftOutCalls() const { return lastLeftOut_; }
    // How long a frame under a dark cover may spend making calls ready (5 ms);
    // below 0, every frame is drawn whole (a screenshot).
    void SetPrepareBudget(double seconds) { prepareBudget_ = seconds; }
    SdlRenderer& Renderer() { return *renderer_; }

    // The frame's calls as taken down (defined with the presenter).
    class DisplayList;
    struct Call;  // one draw call of a frame

private:
    void PrepareHidden(const std::vector<Call>& calls);
    // With a nearly opaque fill over the whole canvas last, the index of
    // that fill (the calls before it are veiled); `from` when there is none.
    static std::size_t VeiledUpTo(const std::vector<Call>& calls, std::size_t from, std::size_t to);
    // Whether the call can be drawn without a decode, glyphs or composing first.
    bool Ready(const Call& c) const;
    bool UseLayer(const std::vector<Call>& calls, std::size_t same, int width, int height);
    // Draws calls [0, to) of a new layer, leaving nothing out.
    void ReplayWhole(const std::vector<Call>& calls, std::size_t to);
    // Copies one 32-bit surface's pixels onto another of the same size.
    void CopyPixels(SDL_Surface* from, SDL_Surface* to);
    // Draws calls [from, to); with `begin`, starts the frame first (on the
    // damaged part only when one is given). Returns the calls drawn.
    std::size_t Replay(const std::vector<Call>& calls, std::size_t from, std::size_t to, const Rect* damage,
                       bool begin);

    SDL_Renderer* sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<DisplayList> current_, last_;
    int lastWidth_ = -1, lastHeight_ = -1;
    bool invalid_ = true;
    bool keepsPixels_ = false;  // a software renderer: the output holds the last frame
    bool windowOutput_ = false;  // a software renderer on a window: it draws on the window's surface
    std::size_t lastSame_ = 0;   // how many calls began the last frame as they began the one before
    SDL_Texture* layer_ = nullptr;  // the calls in layerCalls_, drawn
    SDL_Surface* layerPixels_ = nullptr;  // the same on a software output: its pixels kept
    bool layerJustDrawn_ = false;  // the output holds the layer already
    std::vector<Call> layerCalls_;
    int layerWidth_ = 0, layerHeight_ = 0;
    std::size_t drawnCalls_ = 0;
    bool leftOut_ = false;  // the frame being drawn left out calls not ready under a veil
    std::size_t leftOutCalls_ = 0, lastLeftOut_ = 0;
    double prepareBudget_ = 0.005;
};

}  // namespace engine
