/*
 * Turns the animator's state number into the visibility of two child nodes. Without an animator
 * the state counts as 0, which hides both; a missing child is skipped.
 */
#include "result/ScrollHint.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"

namespace zanbel {

void ScrollHint::LateUpdate() {
    engine::Node& node = GetNode();
    const auto* animator = node.GetComponent<engine::Animator>();
    const int state = animator ? animator->GetInteger(StateParameter) : 0;
    if (engine::Node* up = node.Child("Up")) up->SetActive(state == 1 || state == 2);
    if (engine::Node* down = node.Child("Down")) down->SetActive(state == 2 || state == 3);
}

}  // namespace zanbel
