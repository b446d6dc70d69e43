#pragma once
#include "engine/scene/Component.h"

namespace zanbel {

// The scroll-hint arrows: reads the integer "State" of the animator on its
// node each frame and shows the arrow that points where more of the list lies
// (1 at the bottom: the up arrow; 3 at the top: the down arrow; 2 between:
// both; 0: none). The arrows are the node's children "Up" and "Down".
class ScrollHint : public engine::Component {
public:
    static constexpr const char* StateParameter = "State";
    void LateUpdate() override;
};

}  // namespace zanbel
