#include "engine/backend/sdl/SdlPresenter.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/Application.h"

namespace engine {

SdlPresenter::SdlPresenter(SDL_Renderer* renderer, FontLibrary& fonts)
    : sdl_(renderer), renderer_(std::make_unique<SdlRenderer>(renderer, fonts)) {}

SdlPresenter::~SdlPresenter() = default;

bool SdlPresenter::Present(const Application& app, int outputWidth, int outputHeight) {
    renderer_->FitCanvas(outputWidth, outputHeight);
    renderer_->BeginFrame();
    app.Draw(*renderer_);
    renderer_->EndFrame();
    SDL_RenderPresent(sdl_);
    return true;
}

void SdlPresenter::Invalidate() {}

}  // namespace engine
