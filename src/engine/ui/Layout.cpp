/*
 * Turns nested declarations into scene nodes. The Decl setters just record values and return the
 * same object for chaining; nodes appear when Build runs. Natural measures a declaration from its
 * children upwards, and Make creates nodes from the parent downwards, handing rows and columns to
 * PlaceRun, which calls Make again for each child. Across holds the shared rule for size and
 * alignment along one axis. Measurements are not stored but taken again at each level.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace engine::layout {

Decl::Decl(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Decl& Decl::Width(Length w) {
    width_ = w;
    return *this;
}
Decl& Decl::Height(Length h) {
    height_ = h;
    return *this;
}
Decl& Decl::Size(float w, float h) {
    width_ = Px(w);
    height_ = Px(h);
    return *this;
}
// Replaces any size and anchor set earlier in the chain; a Width or Height called afterwards wins.
Decl& Decl::Fill() {
    width_ = Grow();
    height_ = Grow();
    return Anchor(Align::Fill, Align::Fill);
}
Decl& Decl::Anchor(Align x, Align y) {
    AnchorX(x);
    return AnchorY(y);
}
Decl& Decl::AnchorX(Align x) {
    anchorX_ = x;
    return *this;
}
Decl& Decl::AnchorY(Align y) {
    anchorY_ = y;
    return *this;
}
Decl& Decl::Offset(float dx, float dy) {
    offset_ = {dx, dy};
    return *this;
}
Decl& Decl::Padding(float all) { return Padding(Insets{all, all, all, all}); }
Decl& Decl::Padding(float horizontal, float vertical) {
    return Padding(Insets{horizontal, vertical, horizontal, vertical});
}
Decl& Decl::Padding(Insets insets) {
    padding_ = insets;
    return *this;
}
Decl& Decl::Spacing(float gap) {
    spacing_ = gap;
    return *this;
}
Decl& Decl::Justify(Align along) {
    justify_ = along;
    return *this;
}
Decl& Decl::Active(bool active) {
    active_ = active;
    return *this;
}
Decl& Decl::SortingOrder(int order) {
    sortingOrder_ = order;
    // Records that an order was given, so an explicit 0 is applied while an unset order leaves the
    // node's own value alone.
    sortingOrderSet_ = true;
    return *this;
}
Decl& Decl::With(Setup setup) {
    // Empty functions are dropped because calling one would throw when the node is built.
    if (setup) setups_.push_back(std::move(setup));
    return *this;
}
Decl& Decl::Children(std::vector<Decl> children) {
    for (auto& c : children) children_.push_back(std::move(c));
    return *this;
}
Decl& Decl::Child(Decl child) {
    children_.push_back(std::move(child));
    return *this;
}

struct Builder {
    static bool Horizontal(const Decl& d) { return d.kind_ == Decl::Kind::Row; }
    static bool Vertical(const Decl& d) { return d.kind_ == Decl::Kind::Column; }

    // Works from the leaves up. A Fit row with padding 5, spacing 10 and two children 100 wide
    // measures 100 + 100 + 10 + 10 = 220. A visible Grow child adds no length along the row but
    // still counts for the gaps.
    static Vec2 Natural(const Decl& d) {
        float w = 0, h = 0;
        float count = 0;
        for (const Decl& c : d.children_) {
            if (!c.active_) continue;  // hidden children are laid out but take no room in a fit
            const Vec2 n = Natural(c);
            if (Horizontal(d)) {
                w += n.x;
                h = std::max(h, n.y);
            } else if (Vertical(d)) {
                w = std::max(w, n.x);
                h += n.y;
            } else {
                // In a box or stack an offset enlarges the content: a child 50 wide moved by 20
                // needs 70. Rows and columns ignore offsets when measuring.
                w = std::max(w, n.x + c.offset_.x);
                h = std::max(h, n.y + c.offset_.y);
            }
            ++count;
        }
        if (count > 1) {
            if (Horizontal(d)) w += d.spacing_ * (count - 1);
            if (Vertical(d)) h += d.spacing_ * (count - 1);
        }
        w += d.padding_.left + d.padding_.right;
        h += d.padding_.top + d.padding_.bottom;
        // Applied after the padding, so a fixed length is the outer size: Px(100) stays 100
        // whatever the padding.
        if (d.width_.kind == Length::Kind::Px) w = d.width_.value;
        if (d.width_.kind == Length::Kind::Grow) w = 0;
        if (d.height_.kind == Length::Kind::Px) h = d.height_.value;
        if (d.height_.kind == Length::Kind::Grow) h = 0;
        return {w, h};
    }

    // Size and position of a child across an axis of `room` length.
    static void Across(const Length& len, Align anchor, float natural, float room, float& pos, float& size) {
        // Grow takes the whole room here and its weight has no effect; a fixed length is kept even
        // under Fill. Centred in a room of 300, a length of 100 starts at 100, and one of 400
        // starts at -50, overhanging both sides equally.
        if (len.kind == Length::Kind::Grow || (anchor == Align::Fill && len.kind == Length::Kind::Fit))
            size = room;
        else
            size = len.kind == Length::Kind::Px ? len.value : natural;
        switch (anchor) {
            case Align::Start:
            case Align::Fill: pos = 0; break;
            case Align::Center: pos = (room - size) * 0.5f; break;
            case Align::End: pos = room - size; break;
        }
    }

    static Node& Top(Node& parent, const Decl& decl, Rect area) {
        const Vec2 n = Natural(decl);
        Rect r;
        Across(decl.width_, decl.anchorX_, n.x, area.w, r.x, r.w);
        Across(decl.height_, decl.anchorY_, n.y, area.h, r.y, r.h);
        // Only the area's origin is added; Make applies the declaration's own offset, which would
        // count twice if added here.
        r.x += area.x;
        r.y += area.y;
        return Make(parent, decl, r);
    }

    // The order matters: the node is placed, its children are built, its setups run, and only then
    // is it hidden if declared inactive. Rectangles are relative to the parent node, so `area`
    // must not include the parent's position.
    static Node& Make(Node& parent, const Decl& d, Rect area) {
        Node& node = parent.AddChild(d.name_);
        node.rect = {area.x + d.offset_.x, area.y + d.offset_.y, area.w, area.h};
        if (d.sortingOrderSet_) node.sortingOrder = d.sortingOrder_;
        // Padding wider than the area leaves a room of 0, never a negative one.
        const float innerW = std::max(0.0f, area.w - d.padding_.left - d.padding_.right);
        const float innerH = std::max(0.0f, area.h - d.padding_.top - d.padding_.bottom);
        if (Horizontal(d) || Vertical(d))
            PlaceRun(node, d, innerW, innerH);
        else
            for (const Decl& c : d.children_) {
                const Vec2 n = Natural(c);
                Rect r;
                Across(c.width_, c.anchorX_, n.x, innerW, r.x, r.w);
                Across(c.height_, c.anchorY_, n.y, innerH, r.y, r.h);
                r.x += d.padding_.left;
                r.y += d.padding_.top;
                Make(node, c, r);
            }
        // Setups run in the order they were added, once the whole subtree exists, so they can
        // reach the children. The label lookup follows because a setup may be what adds the Text.
        for (const auto& setup : d.setups_) setup(node);
        // A label has no children to push inwards: its padding keeps the text in.
        if (d.children_.empty())
            if (auto* text = node.GetComponent<Text>()) {
                text->insetLeft = d.padding_.left;
                text->insetTop = d.padding_.top;
                text->insetRight = d.padding_.right;
                text->insetBottom = d.padding_.bottom;
            }
        if (!d.active_) node.SetActive(false);
        return node;
    }

    // The first pass sums the lengths and weights of the visible children, the second places them.
    // With a room of 500, spacing 10 and widths Px(100), Grow(1) and Grow(3), `used` is 120 and
    // `left` is 380, so the growing children get 95 and 285.
    static void PlaceRun(Node& node, const Decl& d, float innerW, float innerH) {
        const bool row = Horizontal(d);
        const float mainRoom = row ? innerW : innerH;
        const float crossRoom = row ? innerH : innerW;
        float used = 0, weights = 0;
        std::size_t shown = 0;
        for (const Decl& c : d.children_) {
            if (!c.active_) continue;
            const Length& len = row ? c.width_ : c.height_;
            if (len.kind == Length::Kind::Grow)
                weights += len.value;
            else
                used += row ? Natural(c).x : Natural(c).y;
            ++shown;
        }
        if (shown > 1) used += d.spacing_ * static_cast<float>(shown - 1);
        // When the children need more than the room, nothing is shrunk: growing ones get 0 and the
        // rest run past the end.
        const float left = std::max(0.0f, mainRoom - used);
        float pos = 0;
        // Growing children use up all the spare room, so justifying only matters without them.
        if (weights <= 0) {
            if (d.justify_ == Align::Center) pos = left * 0.5f;
            if (d.justify_ == Align::End) pos = left;
        }
        for (const Decl& c : d.children_) {
            const Length& len = row ? c.width_ : c.height_;
            const Vec2 n = Natural(c);
            // Hidden children are sized too, but their weights are not in the sum, so they take no
            // share from visible ones. The check on `weights` avoids dividing by zero.
            float mainSize = len.kind == Length::Kind::Grow ? (weights > 0 ? left * len.value / weights : 0)
                                                            : (row ? n.x : n.y);
            float crossPos = 0, crossSize = 0;
            Across(row ? c.height_ : c.width_, row ? c.anchorY_ : c.anchorX_, row ? n.y : n.x, crossRoom, crossPos,
                   crossSize);
            Rect r = row ? Rect{pos, crossPos, mainSize, crossSize} : Rect{crossPos, pos, crossSize, mainSize};
            r.x += d.padding_.left;
            r.y += d.padding_.top;
            Make(node, c, r);
            // An inactive child keeps its place in the tree but takes no room.
            if (c.active_) pos += mainSize + d.spacing_;
        }
    }
};

Node& Build(Node& parent, const Decl& decl, Rect area) { return Builder::Top(parent, decl, area); }

// The area starts at 0, 0 because it is in the parent's own units; the parent's size is read now,
// so it must be set before this call.
Node& Build(Node& parent, const Decl& decl) { return Build(parent, decl, {0, 0, parent.rect.w, parent.rect.h}); }

Vec2 NaturalSize(const Decl& decl) { return Builder::Natural(decl); }

}  // namespace engine::layout
