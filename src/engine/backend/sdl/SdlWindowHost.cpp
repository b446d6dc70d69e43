/*
 * Opens an SDL window and drives an application in it, one frame at a time, until something asks
 * to quit. Create builds the window and renderer and hands both to the host, which destroys them.
 * Run then repeats the same order: it queues input from SDL events, measures the time passed,
 * steps the application and sleeps if nothing else held the frame back. Drawing goes through a
 * callback that Run installs on the application for the length of the loop, and presented_ carries
 * its result back to the frame pacing.
 */
#include "engine/backend/sdl/SdlWindowHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/QuitSignals.h"
#include "engine/backend/sdl/SdlPresenter.h"
#include "engine/scene/Application.h"

namespace engine {

std::unique_ptr<SdlWindowHost> SdlWindowHost::Create(const WindowOptions& o, FontLibrary& fonts, std::string* error) {
    // Reads SDL's error text at the moment it is called, so it has to follow the failing call
    // closely. The caller may pass a null error and then just gets the null result.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindowHost> {
        if (error)
            *error = what + " (" + SDL_GetError() +
                     ").\nNo display is available. Either run the window under a virtual display:\n"
                     "    xvfb-run make run\n"
                     "or run without a window on the headless host, with screenshots through the offscreen driver:\n"
                     "    SDL_VIDEODRIVER=offscreen build/zanbel --headless --script FILE";
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start the video system");
    // Without a display SDL falls back to a driver that draws nowhere; a
    // window nobody can see would wait for input forever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Nothing has failed inside SDL here, so the error text is set by hand for fail to pick
        // up. The driver's name was copied into a string before the video system was shut down.
        SDL_SetError("the video driver is '%s'", driver.c_str());
        return fail("no window can be shown");
    }
    // Touches are handled as finger events in PollEvents. If SDL also made mouse events from them,
    // one tap would queue two presses.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                     o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return fail("cannot open a window");
    bool vsync = true;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is created without vsync, so Run has to pace the frames itself.
    if (!r) {
        vsync = false;
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        SDL_DestroyWindow(w);
        return fail("cannot create a renderer");
    }
    // SDL starts with text input on; it is turned on while a field is edited.
    SDL_StopTextInput();
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<SdlWindowHost>(new SdlWindowHost(w, r, fonts, vsync));
}

SdlWindowHost::SdlWindowHost(SDL_Window* window, SDL_Renderer* renderer, FontLibrary& fonts, bool vsync)
    : window_(window), sdlRenderer_(renderer), fonts_(fonts), presenter_(std::make_unique<SdlPresenter>(renderer, fonts)),
      vsync_(vsync) {}

SdlWindowHost::~SdlWindowHost() {
    // The presenter was built on the renderer, so it goes before it, and the renderer goes before
    // its window.
    presenter_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {
// Goes from window units to output pixels, which differ on a high-DPI display, then undoes the
// letterboxing. With a 1080 × 1920 canvas, a 600 × 960 window and a 1200 × 1920 output, the scale
// is 1 and the side margin 60 pixels, so window x 30 becomes pixel 60 and canvas x 0. Points in
// the margins fall outside the canvas, with negative values at the left or top.
Vec2 WindowToCanvas(SDL_Window* w, SDL_Renderer* r, float wx, float wy) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    float px = wx * ow / std::max(1, ww), py = wy * oh / std::max(1, wh);
    float scale = std::min(ow / kCanvasWidth, oh / kCanvasHeight);
    float offX = (ow - kCanvasWidth * scale) * 0.5f, offY = (oh - kCanvasHeight * scale) * 0.5f;
    return {(px - offX) / scale, (py - offY) / scale};
}

// The keys a desktop player uses besides Escape: 1-4 (either row), Enter, K.
Key KeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_1: case SDLK_KP_1: return Key::Num1;
        case SDLK_2: case SDLK_KP_2: return Key::Num2;
        case SDLK_3: case SDLK_KP_3: return Key::Num3;
        case SDLK_4: case SDLK_KP_4: return Key::Num4;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_k: return Key::K;
        default: return Key::None;
    }
}
}  // namespace

void SdlWindowHost::PollEvents(Application& app, bool& quit) {
    Input& in = app.GetInput();
    // Text input (and the on-screen keyboard of a phone) only while a field is being edited.
    const bool editing = app.KeyboardFocus() != nullptr;
    // SDL is called only when the state changes. textInput_ starts false, which matches the stop
    // in Create.
    if (editing != textInput_) {
        if (editing) SDL_StartTextInput();
        else SDL_StopTextInput();
        textInput_ = editing;
    }
    SDL_Event e;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                // What the window showed is gone: draw the next frame whatever it shows.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    presenter_->Invalidate();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    in.QueuePointerDown(WindowToCanvas(window_, sdlRenderer_, float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    in.QueuePointerUp(WindowToCanvas(window_, sdlRenderer_, float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                in.QueuePointerMove(WindowToCanvas(window_, sdlRenderer_, float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // Finger positions are fractions of the window, so they are first scaled to window
                // units: 0.5 across a width of 540 is 270.
                in.QueuePointerDown(WindowToCanvas(window_, sdlRenderer_, e.tfinger.x * ww, e.tfinger.y * wh));
                break;
            case SDL_FINGERUP:
                in.QueuePointerUp(WindowToCanvas(window_, sdlRenderer_, e.tfinger.x * ww, e.tfinger.y * wh));
                break;
            case SDL_FINGERMOTION:
                in.QueuePointerMove(WindowToCanvas(window_, sdlRenderer_, e.tfinger.x * ww, e.tfinger.y * wh));
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    in.QueueBack();
                else if (e.key.keysym.sym == SDLK_BACKSPACE)
                    in.QueueKey(EditKey::Backspace);  // held down, it repeats
                else if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                    in.QueueKey(EditKey::Enter);
                // Runs in addition to the chain above, so one press of Enter queues both
                // EditKey::Enter and Key::Enter.
                if (Key k = KeyOf(e.key.keysym.sym); k != Key::None && !e.key.repeat) in.QueueKey(k);
                break;
            case SDL_TEXTINPUT: in.QueueText(e.text.text); break;
            default: break;
        }
    }
}

void SdlWindowHost::Present(Application& app) {
    int ow = 1, oh = 1;
    // Asked again for each frame, so a resized window is drawn at its new size.
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    presented_ = presenter_->Present(app, ow, oh);
}

void SdlWindowHost::Run(Application& app) {
    app.present = [this](Application& a) { Present(a); };
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    while (!quit && !app.QuitRequested()) {
        PollEvents(app, quit);
        // The frame under way is still stepped once before the loop ends.
        if (QuitSignals::Received()) quit = true;
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (window dragged, machine asleep) must not jump game time ahead.
        float dt = static_cast<float>(std::min(0.1, (now - last) / freq));
        // Taken before the step and the sleep, so both count towards the next frame's dt.
        last = now;
        // Cleared before the step, so it stays false unless Present runs and reports a drawn
        // frame.
        presented_ = false;
        app.Step(dt);
        // A frame that showed nothing new was not presented, so vsync did not wait for it either.
        if (!vsync_ || !presented_) {
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            // Fills the frame up to a sixtieth of a second: after 4 ms of work about 12.67 ms
            // remain, cut to a 12 ms delay.
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    // The callback holds this host's pointer, so it must not stay on the application after the
    // loop.
    app.present = nullptr;
}

}  // namespace engine
