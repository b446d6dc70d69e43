#pragma once
#include <string>

#include "engine/scene/Application.h"
#include "engine/scene/Geometry.h"

namespace engine {

// How the engine's own windows (the local game service's leaderboard view)
// look, handed in by the game as a service so they wear the game's window
// kit without the engine knowing the game. Without one they take these
// plain defaults.
struct PanelStyle : Service {
    Color dim{0, 0, 0, 150};          // the layer that covers the game
    Color face{255, 255, 255, 255};   // the panel
    Color plate{90, 90, 90, 255};     // the title tab
    Color onPlate{255, 255, 255, 255};
    Color ink{20, 20, 20, 255};       // body text
    Color inkSoft{90, 90, 90, 255};
    Color row{235, 235, 235, 255};    // list rows
    Color rowOwn{255, 220, 120, 255}; // the player's own row
    Color first{160, 60, 20, 255};    // the leader's rank and score
    Color button{40, 100, 180, 255};  // the close button's tint
    Color onButton{255, 255, 255, 255};
    // Sliced sprites for the panel, the plate and the button; empty: plain
    // rectangles in the colours above.
    std::string panelSprite, buttonSprite;
    float panelSlice = 0, buttonSlice = 0, sliceScale = 1.0f;
    float margin = 48, gap = 24;
    float titleSize = 72, bodySize = 40, buttonTextSize = 48;
    std::string closeCaption = "閉じる";
    // The entrance: seconds, and how far the panel rises.
    float openSeconds = 0.24f, rise = 48;

    static PanelStyle Of(const Application& app) {
        if (const auto* s = app.TryService<PanelStyle>()) return *s;
        return PanelStyle{};
    }
};

}  // namespace engine
