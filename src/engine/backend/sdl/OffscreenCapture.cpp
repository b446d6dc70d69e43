/*
 * The surface is made first, the software renderer on it second and the presenter on that last,
 * and they are taken down in the reverse order.
 */
#include "engine/backend/sdl/OffscreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/SdlPresenter.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/Application.h"

namespace engine {

bool RenderToPng(const Application& app, FontLibrary& fonts, const std::string& path, int width, int height,
                 std::string* error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surface);
    if (!sr) {
        if (error) *error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    bool ok;
    {
        // The inner block ends the presenter, and any layer texture it made, while the renderer
        // still exists.
        SdlPresenter presenter(sr, fonts, surface);
        // One frame, whole: nothing is left or kept for a later frame.
        presenter.SetPrepareBudget(-1.0);
        presenter.Renderer().SetSingleFrame(true);
        presenter.Present(app, width, height);
        // Present has ended in SDL_RenderPresent, which flushes queued drawing, so the surface
        // holds the finished pixels.
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok && error) *error = IMG_GetError();
    }
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
