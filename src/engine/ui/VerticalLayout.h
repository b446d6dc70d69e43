#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Stacks the active children of its node from the top, in sibling order,
// with padding and spacing; optionally stretches them to the node's width
// and makes the node as high as its stack (a list's content, one block of
// a list). Inactive children take no room. Nested layouts are laid out
// inner first, so a block that grew moves the blocks after it.
class VerticalLayout : public Component {
public:
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float spacing = 0.0f;
    bool stretchWidth = true;  // children take the node's width less the side padding
    bool fitHeight = true;     // the node's height follows the stack

    // Lays the children out now (it also happens every frame in LateUpdate).
    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
