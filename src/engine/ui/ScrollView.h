#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;

// A vertically scrolling view. Its node is the viewport: children are
// clipped to its rectangle. `content` is a direct child whose top sits at the
// viewport's top when scrolled to the top; dragging the pointer inside the
// viewport moves it, clamped so that it never leaves a gap.
class ScrollView : public Component {
public:
    Ref<Node> content;
    bool vertical = true;        // whether the player may scroll
    bool raycastTarget = true;   // the viewport takes the pointer (so a drag anywhere inside works)
    // Travel in canvas units before a press turns into a drag; a drag also
    // cancels the click of a control inside the view.
    float dragThreshold = 20.0f;

    // 1 at the top, 0 at the bottom; 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // How far the content can move: its height beyond the viewport's.
    float ScrollRange() const;
    // Distance scrolled down from the top, 0..ScrollRange().
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    bool IsDragging() const { return dragging_; }

    // Whether a control inside this view may take a click at p now.
    bool AcceptsClickAt(Vec2 p) const;

    bool IsPointerTarget() const override { return raycastTarget; }
    bool ClipsPointerToNode() const override { return true; }
    void Update() override;
    void LateUpdate() override;
    void Draw(Renderer& r) const override;
    void DrawOver(Renderer& r) const override;

private:
    bool InViewport(Vec2 p) const;
    bool Contains(const Node* n) const;

    bool tracking_ = false;  // pressed inside, not yet past the threshold
    bool dragging_ = false;
    Vec2 last_;
};

}  // namespace engine
