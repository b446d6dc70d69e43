/*
 * Declares the gallery screen and the template of a single panel over the picture. Build lays out
 * header, framed picture and back button and binds them to the view's handles, leaving the
 * "Panels" node empty for the controller to fill with IllustrationPanelDecl rows. Each panel
 * carries its own animator, so the controller can remove one without touching its neighbours.
 */
#include "result/IllustrationView.h"

#include "app/EventTrigger.h"
#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"

namespace zanbel {

using namespace engine::layout;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

// The panel's removal: it swells a little while it fades, then goes.
engine::Animator::State RemovalState() {
    using P = engine::Animator::Property;
    engine::Animator::State s;
    // StartAnimation plays the state by this exact text, so the two must change together.
    s.name = "illustrationPanel";
    s.duration = 0.6f;
    // Each pair is a time in seconds and a value. The panel stays opaque until 0.15 while it grows
    // to 1.08, then fades out as it grows to 1.25. The two Active keys at 0.59 and 0.6 sit close
    // together so that the node switches off at the end, once the fade is done, and the last keys
    // match the duration.
    s.tracks = {
        {"", P::Scale, {{0.0f, 1.0f}, {0.15f, 1.08f}, {0.6f, 1.25f}}},
        {"", P::Alpha, {{0.0f, 1.0f}, {0.15f, 1.0f}, {0.6f, 0.0f}}},
        {"", P::Active, {{0.0f, 1.0f}, {0.59f, 1.0f}, {0.6f, 0.0f}}},
    };
    return s;
}

}  // namespace

// Binds to the caller's panel by reference, so that object has to outlive the declaration and keep
// its address. The animator sits on the outer node, which holds both the tile and its number.
Decl IllustrationPanelDecl(std::string name, IllustrationPanel& panel) {
    const TextStyle number{theme::TypeTitle, theme::OnDark, true, HAlign::Center, VAlign::Middle};
    return Stack(std::move(name))
        .Fill()
        .Children({
            // Square wood tiles edge to edge: together they cover the picture exactly.
            Stack("Face").Fill().With(widgets::Picture("UI/IllustTile", theme::Surface, 12)).Bind(panel.image).Children({
                widgets::Label("Number", "", number).Fill().Bind(panel.number),
            }),
        })
        .With([](engine::Node& n) { n.AddComponent<engine::Animator>().AddState(RemovalState()); })
        .Bind(panel.node)
        .Bind(panel.animator);
}

void IllustrationView::Build(engine::Node& root, IllustrationView& v) {
    const TextStyle heading{theme::TypeTitle, theme::OnDark, true, HAlign::Left, VAlign::Middle};
    const TextStyle rank{theme::TypeLabel, theme::OnDark, true, HAlign::Right, VAlign::Middle};
    // Added on both sides of the frame's size and taken off again by its padding: the frame is 32
    // wider and higher than the picture, which leaves exactly IllustWidth by IllustHeight inside.
    const float frame = 16;
    Decl screen = Stack("Canvas").Children({
        Box("Background").Fill().With(widgets::Paint(theme::Background)),
        Column("Content").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap * 2).Justify(Align::Center).Children({
            widgets::Panel("Header", theme::Wood).Height(Px(150)).Children({
                engine::layout::Row("Line").Fill().Padding(theme::Margin, 0).Children({
                    widgets::Label("Title", "イラスト", heading).Width(Grow()),
                    widgets::Label("Rank", "", rank).Width(Px(300)).Bind(v.rankLabel),
                }),
            }),
            widgets::Panel("Frame", theme::IllustPanelEdge)
                .Size(theme::IllustWidth + 2 * frame, theme::IllustHeight + 2 * frame)
                .AnchorX(Align::Center)
                .Padding(frame)
                .Children({
                    Stack("Picture").Fill()
                        .With([](engine::Node& n) { n.AddComponent<engine::Image>(theme::Surface); })
                        .With([](engine::Node& n) { n.AddComponent<EventTrigger>(); })
                        .Bind(v.picture)
                        .Bind(v.swipe)
                        .Children({Stack("Panels").Fill().Bind(v.panels)}),
                }),
            widgets::ActionButton("Back", "もどる", false).Width(Px(520)).AnchorX(Align::Center).Bind(v.back),
        }),
    });
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
