/*
 * Declares the prize wheel screen as a tree of layout nodes and builds it under the given root.
 * Bind ties nodes to the view's handles, and With callbacks add components and link them to
 * children by name. Links between separate branches of the tree are made last, once the handles
 * are filled.
 */
#include "items/RouletteView.h"

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "items/ItemGetPopup.h"
#include "items/ItemInfoPanel.h"
#include "items/ItemViews.h"
#include "items/RouletteButtonSprite.h"

namespace zanbel {

using namespace engine::layout;
using engine::Node;

namespace {

// Sizes in canvas units. The reel is 60 smaller than the wheel, which leaves a margin of 30 on
// each side.
constexpr float kWheel = 960;
constexpr float kReel = 900;
constexpr float kSector = 220;

// An image without a picture yet, which keeps its proportions and takes no taps.
Decl::Setup Slot() {
    return [](Node& n) {
        auto& image = n.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.preserveAspect = true;
    };
}

Decl::Setup TapArea() {
    return [](Node& n) {
        // Clear but hit-tested: the picture below shows, this takes the tap.
        n.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
        n.AddComponent<engine::Button>();
    };
}

}  // namespace

void RouletteView::Build(Node& root, RouletteView& v) {
    Decl wheel = Stack("Wheel").Size(kWheel, kWheel).AnchorX(Align::Center).Children({
        Box("Reel").Size(kReel, kReel).Anchor(Align::Center, Align::Center).With(widgets::Picture("Roulette/Wheel")),
    });
    // Bound in order, so element k of v.sectors is the panel named "Sector" plus k.
    for (int k = 0; k < engine::PrizeWheel::kSectors; ++k)
        wheel.Child(itemviews::SectorPanelDecl("Sector" + std::to_string(k), kSector).Bind(v.sectors));
    wheel.Child(Box("Pointer").Size(140, 160).Anchor(Align::Center, Align::Start).Offset(0, -36)
                    .With(widgets::Picture("Roulette/Pointer")));
    // These lookups go by name, so renaming "Reel" or a sector panel above means changing them
    // here too. The sectors are pushed in the same order as v.sectors, which keeps the wheel's
    // sector numbers and the panels in step.
    wheel.With([](Node& n) {
        auto& w = n.AddComponent<engine::PrizeWheel>();
        w.reel = n.Child("Reel");
        for (int k = 0; k < engine::PrizeWheel::kSectors; ++k) w.sectors.push_back(n.Child("Sector" + std::to_string(k)));
        w.sectorRadius = 262;
    }).Bind(v.wheelController);

    Decl screen = Stack("Canvas").Children({
        Box("Background").Fill().With([](Node& n) { n.AddComponent<engine::Image>().raycastTarget = false; })
            .Bind(v.background),
        Column("Content").Fill().Padding(theme::Margin, 60).Spacing(theme::Gap).Children({
            Box("Title").Size(960, 220).AnchorX(Align::Center).With(Slot()).Bind(v.title),
            Box("Count").Size(420, 110).AnchorX(Align::Center).With(Slot()).Bind(v.rouletteCount),
            std::move(wheel),
            Stack("Buttons").Size(640, 200).AnchorX(Align::Center).Children({
                Stack("Premium").Fill().Bind(v.premium).Children({
                    Stack("StartButton").Fill()
                        .With(Slot())
                        .Children({Box("StartTouchPanel").Fill().With(TapArea()).Bind(v.premiumRouletteStartTouchPanel)})
                        .With([](Node& n) {
                            // Needs the image that Slot() adds to this same node, so Slot() has to
                            // come first in the chain.
                            auto& sprite = n.AddComponent<RouletteButtonSprite>();
                            sprite.image = n.GetComponent<engine::Image>();
                            sprite.touchPanel = n.Child("StartTouchPanel");
                            // The textures come from the application's resources; a node without
                            // an application gets none.
                            if (engine::Application* app = n.App()) {
                                sprite.able = app->Res().LoadTexture("Roulette/StartAble");
                                sprite.unable = app->Res().LoadTexture("Roulette/StartUnable");
                            }
                        })
                        .Bind(v.startButton),
                }),
                Stack("StopButton").Fill().Active(false).With(widgets::Picture("Roulette/Stop")).Bind(v.buttonRouletteStop)
                    .Children({Box("StopTouchPanel").Fill().With(TapArea()).Bind(v.rouletteStopTouchPanel)}),
            }),
            Box("Spacer").Height(Grow()),
            widgets::ActionButton("BackButton", "もどる", false).Width(Px(600)).AnchorX(Align::Center).Bind(v.back),
        }),
        itemviews::ItemGetPopupDecl(v.itemGetClose).Bind(v.windowItemGet),
    });
    // The handles used below are filled by this call.
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
    // The stop button lies outside the wheel's own branch, so the wheel's callback cannot find it
    // as a child and it is linked here.
    if (engine::PrizeWheel* w = v.wheelController) {
        w->stopButton = v.buttonRouletteStop.Get();
        w->stopTouchPanel = v.rouletteStopTouchPanel.Get();
    }
}

}  // namespace zanbel
