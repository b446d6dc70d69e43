#pragma once
#include <memory>

struct SDL_Renderer;

namespace engine {

class Application;
class FontLibrary;
class SdlRenderer;

// Draws an application's frame into an SDL renderer and presents it: the
// window's frame loop and the benchmarks present through it.
class SdlPresenter {
public:
    SdlPresenter(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Draws and presents the frame on an output of the given pixel size;
    // whether anything was drawn.
    bool Present(const Application& app, int outputWidth, int outputHeight);
    // The next frame is drawn whatever it shows (the window was exposed or resized).
    void Invalidate();

    SdlRenderer& Renderer() { return *renderer_; }

private:
    SDL_Renderer* sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
