#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Application;
class FontLibrary;
class SdlPresenter;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Quiz Zanbel";
};

// Runs an application in a resizable window: mouse and touch become pointer
// events on the canvas, Escape (and the Android back key) the back key.
class SdlWindowHost {
public:
    // None, with a message naming the ways out, when there is no display.
    static std::unique_ptr<SdlWindowHost> Create(const WindowOptions& options, FontLibrary& fonts, std::string* error);
    ~SdlWindowHost();

    // The frame loop; returns when the window closes, the game asks to quit
    // or a termination signal arrives (see QuitSignals). The caller then saves.
    void Run(Application& app);

private:
    SdlWindowHost(SDL_Window* window, SDL_Renderer* renderer, FontLibrary& fonts, bool vsync);
    void PollEvents(Application& app, bool& quit);
    void Present(Application& app);

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    FontLibrary& fonts_;
    std::unique_ptr<SdlPresenter> presenter_;
    bool vsync_;
    bool textInput_ = false;
    bool presented_ = false;  // whether the last frame was drawn and presented
};

}  // namespace engine
