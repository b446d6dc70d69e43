/*
 * Builds the game's interface pieces as declarations whose setups add the engine components once a
 * node exists. The setup factories come first, and the pieces below combine them through With.
 * Setups run later than the call that made them, so they capture their arguments by value.
 * TextField also depends on the names of its own children, which its setup looks up.
 */
#include "app/Widgets.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zanbel::widgets {

using engine::Node;
namespace layout = engine::layout;

Decl::Setup Paint(engine::Color c, bool blocks) {
    return [c, blocks](Node& n) { n.AddComponent<engine::Image>(c).raycastTarget = blocks; };
}

Decl::Setup Picture(const std::string& path, engine::Color tint, float slice, bool preserveAspect) {
    return [path, tint, slice, preserveAspect](Node& n) {
        auto& image = n.AddComponent<engine::Image>(tint);
        // A node without an application keeps its tinted image and simply gets no sprite.
        if (engine::Application* app = n.App()) image.sprite = app->Res().LoadTexture(path);
        image.slice = slice;
        // Half scale goes with sprites made at twice the radius they are shown at; ActionButton
        // and windowkit's EngineStyle use the same value, so change them together.
        image.sliceScale = 0.5f;
        image.preserveAspect = preserveAspect;
        // Pictures, and so PanelFace and ButtonFace, are never tap targets themselves.
        image.raycastTarget = false;
    };
}

Decl::Setup PanelFace(engine::Color tint) { return Picture("UI/Panel", tint, kPanelSlice); }

Decl::Setup ButtonFace(const std::string& sprite, engine::Color tint) { return Picture(sprite, tint, kButtonSlice); }

Decl::Setup Words(const std::string& text, TextStyle style) {
    return [text, style](Node& n) {
        auto& t = n.AddComponent<engine::Text>(text, style.size);
        t.color = style.color;
        t.bold = style.bold;
        t.horizontalAlignment = style.h;
        t.verticalAlignment = style.v;
    };
}

Decl::Setup OnTap(std::function<void()> onClick) {
    return [onClick = std::move(onClick)](Node& n) {
        auto& b = n.AddComponent<engine::Button>();
        // The Button is added either way; the test keeps out an empty function, which would throw
        // when called on a tap. The listener gets a copy, so the setup can run again for another
        // node.
        if (onClick) b.onClick.AddListener(onClick);
    };
}

Decl Panel(std::string name, engine::Color c) {
    return layout::Box(std::move(name)).With(PanelFace(c));
}

Decl Label(std::string name, const std::string& text, TextStyle style) {
    return layout::Box(std::move(name)).With(Words(text, style));
}

// Sets only the height and leaves the width to the caller. The caption is shifted by -6, a little
// above the middle of the face.
Decl ActionButton(std::string name, const std::string& caption, bool primary, float captionSize) {
    TextStyle style{captionSize, theme::OnDark, true, engine::Text::HorizontalAlignment::Center,
                    engine::Text::VerticalAlignment::Middle};
    return layout::Stack(std::move(name))
        .Height(layout::Px(theme::ButtonHeight))
        .With([primary](Node& n) {
            // Built here and not through ButtonFace, which would turn raycastTarget off. The
            // Surface tint is the same for both kinds; the sprite makes the difference.
            auto& image = n.AddComponent<engine::Image>(theme::Surface);
            if (engine::Application* app = n.App())
                image.sprite = app->Res().LoadTexture(primary ? "UI/Button" : "UI/ButtonBlue");
            image.slice = kButtonSlice;
            image.sliceScale = 0.5f;
            // The node already has its Button here, so attach actions to that one; adding OnTap
            // would put a second Button on it.
            n.AddComponent<engine::Button>();
        })
        .Children({layout::Box("Label").Fill().Padding(24, 0).Offset(0, -6).With(Words(caption, style))});
}

Decl TextField(std::string name, const std::string& hint, float height,
               std::function<void(engine::InputField&)> setUp) {
    using HAlign = engine::Text::HorizontalAlignment;
    using VAlign = engine::Text::VerticalAlignment;
    return layout::Stack(std::move(name))
        .Height(layout::Px(height))
        .Padding(28, 0)
        .With(PanelFace(theme::SurfaceAlt))
        .Children({
            Label("Placeholder", hint, {theme::TypeLabel, theme::InkSoft, false, HAlign::Left, VAlign::Middle}).Fill(),
            Label("Text", "", {theme::TypeLabel, theme::Ink, false, HAlign::Left, VAlign::Middle}).Fill(),
        })
        .With([setUp = std::move(setUp)](Node& n) {
            auto& field = n.AddComponent<engine::InputField>();
            // The lookups are not checked for null, so these names must match the labels declared
            // above.
            field.textComponent = n.Find("Text")->GetComponent<engine::Text>();
            field.placeholder = n.Find("Placeholder")->GetComponent<engine::Text>();
            // Runs last, so the caller's options find both texts in place and win over anything
            // set before.
            if (setUp) setUp(field);
        });
}

// A count of 3 gives No0, No1 and No2. BindSlots binds all children of the row in order, so add
// nothing but slots to it.
Decl DigitRow(std::string name, int count, float slotW, float slotH) {
    Decl row = layout::Row(std::move(name)).Height(layout::Px(slotH));
    for (int i = 0; i < count; ++i)
        row.Child(layout::Box("No" + std::to_string(i)).Size(slotW, slotH).With([](Node& n) {
            auto& image = n.AddComponent<engine::Image>();
            image.raycastTarget = false;
            // Digits narrower than the slot keep their shape and are not stretched to fill it.
            image.preserveAspect = true;
        }));
    return row;
}

}  // namespace zanbel::widgets
