#include "app/WindowKit.h"

#include "engine/scene/Node.h"
#include "engine/ui/Motion.h"

namespace zanbel::windowkit {

using namespace engine::layout;
using engine::Node;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

engine::Motion& AddMotion(Node& n, engine::Vec2 from, float fromAlpha) {
    auto& m = n.AddComponent<engine::Motion>();
    m.duration = OpenSeconds;
    m.from = from;
    m.fromAlpha = fromAlpha;
    return m;
}

// Each setup primes its motion once every setting is made.
template <class F>
Decl::Setup Primed(F f) {
    return [f](Node& n) { f(n).Prime(); };
}

}  // namespace

Decl::Setup Fade() {
    return Primed([](Node& n) -> engine::Motion& {
        auto& m = AddMotion(n, {0, 0}, 0.0f);
        m.closeSeconds = CloseSeconds;
        return m;
    });
}

Decl::Setup Cover() {
    return [](Node& n) {
        widgets::Paint(theme::Dim, true)(n);
        Fade()(n);
    };
}

Decl::Setup Rise() {
    // The cover fades the whole window; the panel only travels, so its face
    // and text are blitted where they are, at their own size.
    return Primed([](Node& n) -> engine::Motion& { return AddMotion(n, {0, RiseDistance}, 1.0f); });
}

Decl::Setup Face() {
    return [](Node& n) {
        widgets::PanelFace(theme::Surface)(n);
        Rise()(n);
    };
}

Decl::Setup Slide() {
    return Primed([](Node& n) -> engine::Motion& {
        auto& m = AddMotion(n, {0, SlideDistance}, 0.0f);
        m.closeSeconds = CloseSeconds;
        m.closeDrop = SlideDistance / 2;
        return m;
    });
}

Decl::Setup Pop() {
    return Primed([](Node& n) -> engine::Motion& {
        auto& m = AddMotion(n, {0, 0}, 0.0f);
        m.duration = 0.2f;
        m.fromScale = 0.4f;
        m.overshoot = true;
        return m;
    });
}

Decl::Setup ToastFace() { return widgets::PanelFace(theme::WoodDark); }

Decl TitleTab(std::string name, const std::string& title, float inset, float width) {
    const widgets::TextStyle head{theme::TypeTitle, theme::OnDark, true, HAlign::Center, VAlign::Middle};
    // The plate stands out of the panel's top edge by a little, wherever the
    // tab is placed, and the room below it is the same in every window.
    constexpr float kOverhang = 15;
    return Stack(std::move(name)).Height(Px(kTabHeight - inset)).Children({
        widgets::Panel("Plate", theme::Wood).Size(width, kPlateHeight).Anchor(Align::Center, Align::Start)
            .Offset(0, -kOverhang - inset),
        // A long title is set smaller to stay on its plate.
        widgets::Label("Text", title, head).Size(width, kPlateHeight).Anchor(Align::Center, Align::Start)
            .Offset(0, -kOverhang - inset - 6)
            .With([](Node& n) { n.GetComponent<engine::Text>()->shrinkToFit = true; }),
    });
}

Decl CloseButton(std::string name, float width) {
    return widgets::ActionButton(std::move(name), CloseCaption, false, theme::TypeChoice)
        .Width(Px(width))
        .AnchorX(Align::Center);
}

Decl ButtonRow(std::string name, std::vector<Decl> buttons) {
    Decl row = Row(std::move(name)).Height(Px(theme::ButtonHeight)).Spacing(theme::Gap);
    for (auto& b : buttons) row.Child(std::move(b).Width(Grow()));
    return row;
}

engine::PanelStyle EngineStyle() {
    engine::PanelStyle s;
    s.dim = theme::Dim;
    s.face = theme::Surface;
    s.plate = theme::Wood;
    s.onPlate = theme::OnDark;
    s.ink = theme::Ink;
    s.inkSoft = theme::InkSoft;
    s.row = theme::SurfaceAlt;
    s.rowOwn = engine::Color::Rgb(0xFFE08A);
    s.first = theme::Accent;
    s.button = theme::Calm;
    s.onButton = theme::OnDark;
    s.panelSprite = "UI/Panel";
    s.buttonSprite = "UI/ButtonBlue";
    s.panelSlice = widgets::kPanelSlice;
    s.buttonSlice = widgets::kButtonSlice;
    s.sliceScale = 0.5f;
    s.margin = theme::Margin;
    s.gap = theme::Gap;
    s.titleSize = theme::TypeTitle;
    s.bodySize = theme::TypeLabel;
    s.buttonTextSize = theme::TypeChoice;
    s.closeCaption = CloseCaption;
    s.openSeconds = OpenSeconds;
    s.rise = RiseDistance;
    return s;
}

}  // namespace zanbel::windowkit
