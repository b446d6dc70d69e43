/*
 * Walks the children once with a running y, placing each below the one before. For top padding 10,
 * spacing 5 and heights 20 and 30, they land at 10 and 35, and the stack ends at 65 before the
 * bottom padding.
 */
#include "engine/ui/VerticalLayout.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void VerticalLayout::Rebuild() {
    Node& node = GetNode();
    float y = paddingTop;
    bool any = false;
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf() || child->Destroyed()) continue;
        if (auto* inner = child->GetComponent<VerticalLayout>(); inner && inner->Enabled()) inner->Rebuild();
        if (any) y += spacing;
        child->rect.y = y;
        if (stretchWidth) {
            child->rect.x = paddingLeft;
            child->rect.w = std::max(0.0f, node.rect.w - paddingLeft - paddingRight);
        }
        y += child->rect.h;
        any = true;
    }
    if (fitHeight) node.rect.h = y + paddingBottom;
}

}  // namespace engine
