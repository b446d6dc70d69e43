#pragma once
#include <functional>
#include <string>

#include "common/Theme.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace zanbel::widgets {

// The game's own pieces for declared screens, in the theme's look. Each
// returns a declaration to size and place like any other.
using engine::layout::Decl;

struct TextStyle {
    float size = theme::TypeLabel;
    engine::Color color = theme::Ink;
    bool bold = false;
    engine::Text::HorizontalAlignment h = engine::Text::HorizontalAlignment::Left;
    engine::Text::VerticalAlignment v = engine::Text::VerticalAlignment::Top;
};

// The generated sprites are drawn at twice the radius they are sliced by, so
// corners stay smooth on a large window.
inline constexpr float kPanelSlice = 96;   // UI/Panel: 256 × 256, radius 80 px
inline constexpr float kButtonSlice = 112; // UI/Button*: 512 × 352, radius 112 px

// Components to add with Decl::With.
// A plain coloured rectangle (a backdrop; it takes no taps unless `blocks`).
Decl::Setup Paint(engine::Color c, bool blocks = false);
// A picture from the assets, tinted; `slice` keeps that many sprite pixels of
// each edge unstretched (rounded panels).
Decl::Setup Picture(const std::string& path, engine::Color tint = theme::Surface, float slice = 0,
                    bool preserveAspect = false);
Decl::Setup Words(const std::string& text, TextStyle style);
// The theme's rounded panel, and the button face ("UI/Button", "UI/ButtonBlue",
// "UI/ButtonGray"), sliced so their corners keep their size, in a tint.
Decl::Setup PanelFace(engine::Color tint);
Decl::Setup ButtonFace(const std::string& sprite, engine::Color tint = theme::Surface);
Decl::Setup OnTap(std::function<void()> onClick);

// A rounded panel of the theme in a colour.
Decl Panel(std::string name, engine::Color c = theme::Surface);
// A text element.
Decl Label(std::string name, const std::string& text, TextStyle style = {});
// A rounded action button with a caption: the accent colour, or the calm
// secondary colour. Its Button is on the element's own node.
Decl ActionButton(std::string name, const std::string& caption, bool primary = true,
                  float captionSize = theme::TypeTitle);
// A one-line text field of the given height, its hint shown while it is
// empty; `setUp` sets the field's own options (limit, content, masking).
Decl TextField(std::string name, const std::string& hint, float height,
               std::function<void(engine::InputField&)> setUp = {});
// A row of `count` digit slots "No0", "No1", … of slotW × slotH for the
// digit renderer; bind the slots with a HandleList<Node> through BindSlots.
Decl DigitRow(std::string name, int count, float slotW, float slotH);

// Binds each digit slot of a row declared by DigitRow to a handle list.
template <class List>
Decl& BindSlots(Decl& row, List& list) {
    return row.With([&list](engine::Node& n) {
        for (const auto& slot : n.Children()) list.BindFrom(*slot);
    });
}

}  // namespace zanbel::widgets
