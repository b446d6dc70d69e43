#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;

// A screen's node tree written as nested declarations. Containers place their
// children, so no position is ever added up by hand:
//
//   Build(root, Stack("Canvas").Children({
//       Box("Background").Fill().With(Paint(theme::Background)),
//       Column("Menu").Anchor(Align::Center, Align::End).Width(Px(900)).Spacing(24).Children({
//           Box("StartButton").Height(Px(160)).Bind(view.start),
//           Box("Settings").Height(Px(120)),
//       }),
//   }));
//
// Every element is one node named as declared (the paths scripts and tests
// use). Sizes along each axis are a fixed length, a share of the room left
// (Grow), or the content's own size (Fit: the children's sum along a row or
// column, their largest across). A Row places its children left to right, a
// Column top to bottom, a Stack lays them over each other; in every container
// a child is placed across (and, in a Stack, along both axes) by its Anchor.
namespace layout {

enum class Align { Start, Center, End, Fill };

struct Length {
    enum class Kind { Px, Grow, Fit };
    Kind kind = Kind::Fit;
    float value = 0.0f;
};
inline Length Px(float v) { return {Length::Kind::Px, v}; }
inline Length Grow(float weight = 1.0f) { return {Length::Kind::Grow, weight}; }
inline Length Fit() { return {Length::Kind::Fit, 0.0f}; }

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Decl {
public:
    enum class Kind { Box, Row, Column, Stack };
    using Setup = std::function<void(Node&)>;

    Decl(Kind kind, std::string name);

    // Size.
    Decl& Width(Length w);
    Decl& Height(Length h);
    Decl& Size(float w, float h);
    // Fills its place: Grow along a row or column, Fill across and in a stack.
    Decl& Fill();
    // Where the element sits in the room its parent gives it (across the
    // parent's axis in a row or column; both axes in a stack). Fill stretches.
    Decl& Anchor(Align x, Align y);
    Decl& AnchorX(Align x);
    Decl& AnchorY(Align y);
    // Moves the element after placement (a nudge, an overlap).
    Decl& Offset(float dx, float dy);

    // Inside: children are placed within the padding; on an element without
    // children it keeps its label's text in from the edges.
    Decl& Padding(float all);
    Decl& Padding(float horizontal, float vertical);
    Decl& Padding(Insets insets);
    Decl& Spacing(float gap);
    // How a row or column places its run of children along its axis when
    // they leave room over.
    Decl& Justify(Align along);

    Decl& Active(bool active);
    Decl& SortingOrder(int order);

    // Adds components or settings to the node once it is made and placed.
    Decl& With(Setup setup);
    Decl& Children(std::vector<Decl> children);
    Decl& Child(Decl child);

    // Points a handle at the node, or at a component of the node's once it is
    // made (the component must have been added by a With before).
    template <class T>
    Decl& Bind(T& handle) {
        return With([&handle](Node& n) { handle.BindFrom(n); });
    }

    // Read by the builder.
    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

private:
    friend struct Builder;
    Kind kind_;
    std::string name_;
    Length width_, height_;
    Align anchorX_ = Align::Fill, anchorY_ = Align::Fill;
    Vec2 offset_;
    Insets padding_;
    float spacing_ = 0.0f;
    Align justify_ = Align::Start;
    bool active_ = true;
    int sortingOrder_ = 0;
    bool sortingOrderSet_ = false;
    std::vector<Setup> setups_;
    std::vector<Decl> children_;
};

inline Decl Box(std::string name) { return Decl(Decl::Kind::Box, std::move(name)); }
inline Decl Row(std::string name) { return Decl(Decl::Kind::Row, std::move(name)); }
inline Decl Column(std::string name) { return Decl(Decl::Kind::Column, std::move(name)); }
inline Decl Stack(std::string name) { return Decl(Decl::Kind::Stack, std::move(name)); }

// Makes the declared tree as a child of `parent`, placed in `area` (in the
// parent's units); returns the new node. With no area the element takes the
// parent's whole rectangle.
Node& Build(Node& parent, const Decl& decl, Rect area);
Node& Build(Node& parent, const Decl& decl);

// The size an element asks for along one axis when nothing stretches it
// (fixed lengths, or the content's size for Fit); Grow counts as 0.
Vec2 NaturalSize(const Decl& decl);

}  // namespace layout
}  // namespace engine
