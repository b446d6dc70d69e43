/*
 * Holds handles to the parts of the prize wheel screen that other code reaches after the build.
 * Build creates the nodes and binds them, so the handles are of use only after it has run.
 */
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/View.h"

namespace zanbel {

// Declared only, so that users of this header do not pull in the item headers.
class ItemGetPopup;
class ItemInfoPanel;
class RouletteButtonSprite;

// The prize wheel screen's nodes.
struct RouletteView : engine::View {
    engine::Handle<engine::Image> background{this, "background"};
    engine::Handle<engine::Image> title{this, "title"};
    engine::Handle<engine::Image> rouletteCount{this, "rouletteCount"};
    engine::Handle<engine::PrizeWheel> wheelController{this, "wheelController"};
    // One panel per wheel sector, in sector order.
    engine::HandleList<ItemInfoPanel> sectors{this, "sectors"};
    // The spin panel with the start button, whose tap area starts a spin.
    engine::Handle<engine::Node> premium{this, "premium"};
    engine::Handle<RouletteButtonSprite> startButton{this, "startButton"};
    engine::Handle<engine::Button> premiumRouletteStartTouchPanel{this, "premiumRouletteStartTouchPanel"};
    // Built inactive, in the same area as the start button.
    engine::Handle<engine::Node> buttonRouletteStop{this, "buttonRouletteStop"};
    engine::Handle<engine::Button> rouletteStopTouchPanel{this, "rouletteStopTouchPanel"};
    engine::Handle<engine::Button> back{this, "back"};
    engine::Handle<ItemGetPopup> windowItemGet{this, "windowItemGet"};
    engine::Handle<engine::Button> itemGetClose{this, "itemGetClose"};

    // Fills the handles of view with nodes created under root.
    static void Build(engine::Node& root, RouletteView& view);
};

}  // namespace zanbel
