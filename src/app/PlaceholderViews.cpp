/*
 * Adds plain nodes to a given parent, with rects measured from that parent. The larger helpers
 * build on the smaller ones: a TapPanel is a Panel with a Button on it and a Label inside. What
 * they return refers to nodes in the parent's tree, so it must not be used once those nodes are
 * gone.
 */
#include "app/PlaceholderViews.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zanbel::views {

using engine::Color;
using engine::Node;
using engine::Rect;

Node& Panel(Node& parent, const std::string& name, Rect r, Color c) {
    Node& n = parent.AddChild(name);
    n.rect = r;
    n.AddComponent<engine::Image>(c);
    return n;
}

engine::Text& Label(Node& parent, const std::string& name, Rect r, const std::string& text, float size, Color c) {
    Node& n = parent.AddChild(name);
    n.rect = r;
    auto& t = n.AddComponent<engine::Text>(text, size);
    t.color = c;
    return t;
}

Node& TapPanel(Node& parent, const std::string& name, Rect r, const std::string& caption, std::function<void()> onTap) {
    Node& n = Panel(parent, name, r, Color::Rgb(0xE8743B));
    auto& b = n.AddComponent<engine::Button>();
    b.onClick.AddListener(std::move(onTap));
    // The label is a child of the panel, so its rect starts at 0, 0 and not at r.x, r.y.
    auto& t = Label(n, "Label", {0, 0, r.w, r.h}, caption, 64, Color::Rgb(0xFFFFFF));
    t.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    t.verticalAlignment = engine::Text::VerticalAlignment::Middle;
    t.bold = true;
    return n;
}

std::vector<Node*> DigitRow(Node& parent, const std::string& name, float x, float y, int count, float slotW,
                            float slotH) {
    Node& row = parent.AddChild(name);
    row.rect = {x, y, slotW * static_cast<float>(count), slotH};
    std::vector<Node*> slots;
    for (int i = 0; i < count; ++i) {
        Node& slot = row.AddChild("No" + std::to_string(i));
        // Slot positions are relative to the row: with slotW = 40 and three slots they are 0, 40
        // and 80 in a row 120 wide.
        slot.rect = {slotW * static_cast<float>(i), 0, slotW, slotH};
        auto& image = slot.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.preserveAspect = true;
        slots.push_back(&slot);
    }
    return slots;
}

}  // namespace zanbel::views
