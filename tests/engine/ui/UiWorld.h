#pragma once
// A headless application with one loaded scene "S" whose root holds a node
// "Canvas" built by the test, stepped at 60 frames a second.
#include <functional>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

struct UiWorld {
    static constexpr float kDt = 1.0f / 60.0f;

    Application app;
    HeadlessHost host{app};
    Node* canvas = nullptr;

    // Derived worlds call Load from their own constructor body, once their
    // members exist.
    explicit UiWorld(std::uint64_t seed = 0x5eed) : app(Config(seed)) {}
    explicit UiWorld(const std::function<void(Node& canvas)>& build, std::uint64_t seed = 0x5eed)
        : app(Config(seed)) {
        Load(build);
    }

    void Load(const std::function<void(Node& canvas)>& build) {
        app.Scenes().Register("S", [this, build](Scene& s) {
            canvas = &s.Root().AddChild("Canvas");
            canvas->rect = {0, 0, kCanvasWidth, kCanvasHeight};
            build(*canvas);
        });
        app.Scenes().LoadScene("S");
        app.Step(kDt);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(kDt);
    }
    void Tap(Vec2 p) {
        app.GetInput().QueuePointerDown(p);
        app.GetInput().QueuePointerUp(p);
        app.Step(kDt);
    }
    // Presses at `from`, moves to `to` over a few frames, releases there.
    void Drag(Vec2 from, Vec2 to, int frames = 4) {
        app.GetInput().QueuePointerDown(from);
        app.Step(kDt);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            app.GetInput().QueuePointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            app.Step(kDt);
        }
        app.GetInput().QueuePointerUp(to);
        app.Step(kDt);
    }
    Scene& GetScene() { return *app.Scenes().GetScene("S"); }

private:
    static AppConfig Config(std::uint64_t seed) {
        AppConfig c;
        c.seed = seed;
        return c;
    }
};

}  // namespace engine
