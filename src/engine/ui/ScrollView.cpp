/*
 * Scrolls by moving the content node itself: its rect.y is 0 at the top and negative further down,
 * and no separate offset is stored. Update turns a press into a drag, and LateUpdate clamps again
 * in case sizes changed. Both move the content through SetScrollOffset, which enforces the limits.
 * Draw and DrawOver push and pop one clip, so they must stay paired.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

float ScrollView::ScrollRange() const {
    if (!content) return 0.0f;
    return std::max(0.0f, content->rect.h - GetNode().rect.h);
}

float ScrollView::ScrollOffset() const { return content ? std::clamp(-content->rect.y, 0.0f, ScrollRange()) : 0.0f; }

void ScrollView::SetScrollOffset(float offset) {
    if (!content) return;
    // clamp lets NaN through, and it would then stay in rect.y.
    if (std::isnan(offset)) offset = 0.0f;
    content->rect.y = -std::clamp(offset, 0.0f, ScrollRange());
}

float ScrollView::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    if (range <= 0.0f) return 1.0f;
    // With a range of 300, an offset of 75 gives 0.75.
    return 1.0f - ScrollOffset() / range;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    if (std::isnan(position)) return;
    SetScrollOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * ScrollRange());
}

bool ScrollView::InViewport(Vec2 p) const { return GetNode().WorldRect().Contains(p); }

bool ScrollView::Contains(const Node* n) const {
    for (; n; n = n->Parent())
        if (n == &GetNode()) return true;
    return false;
}

bool ScrollView::AcceptsClickAt(Vec2 p) const {
    if (!InViewport(p)) return false;  // scrolled out of sight
    if (dragging_) return false;
    // Also covers a drag whose flag Update has already cleared on release.
    if (vertical && HasApp() && std::abs(App().GetInput().SwipeDelta().y) > dragThreshold) return false;
    return true;
}

void ScrollView::Update() {
    Input& in = App().GetInput();
    if (in.PointerDown()) {
        const Vec2 start = in.SwipeStart();
        // The hit node must be this view or lie below it in the tree, so a press on something
        // covering the viewport does not scroll.
        tracking_ = vertical && content && InViewport(start) && Contains(App().HitTest(start));
        dragging_ = false;
        last_ = start;
    }
    if (!tracking_ && !dragging_) return;
    const Vec2 now = in.PointerPosition();
    if (!vertical) {
        tracking_ = dragging_ = false;
        return;
    }
    if (tracking_ && std::abs(now.y - last_.y) > dragThreshold) {
        // The drag starts at the threshold: the travel up to it is not
        // applied, so a shaky tap never moves the list.
        tracking_ = false;
        dragging_ = true;
        // Pressed at 100 and now at 130 with a threshold of 20, last_.y becomes 120 and the offset
        // drops by only 10.
        last_.y += now.y > last_.y ? dragThreshold : -dragThreshold;
    }
    if (dragging_) {
        SetScrollOffset(ScrollOffset() + (last_.y - now.y));
        last_ = now;
    }
    // Comes last so that the movement of the release frame still counts.
    if (!in.PointerHeld()) tracking_ = dragging_ = false;
}

void ScrollView::LateUpdate() {
    // Content may have grown or shrunk this frame.
    if (content) SetScrollOffset(ScrollOffset());
}

void ScrollView::Draw(Renderer& r) const { r.PushClip(GetNode().WorldRect()); }

void ScrollView::DrawOver(Renderer& r) const { r.PopClip(); }

}  // namespace engine
