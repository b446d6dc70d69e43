/*
 * Marks the frame's first press with a flag and the frame number. The flag is cleared at the end
 * of the frame by a flow, and the number makes a leftover flag count for nothing in later frames.
 */
#include "home/ButtonGroup.h"

#include "engine/scene/Application.h"

namespace zanbel {

bool ButtonGroup::IsClickedButtonInThisFrame() const {
    if (!clickedButtonInThisFrame) return false;
    return !HasApp() || App().GetTime().frameCount == clickedFrame_;
}

void ButtonGroup::ClickedButtonInThisFrame() {
    if (IsClickedButtonInThisFrame()) return;
    clickedButtonInThisFrame = true;
    clickedFrame_ = HasApp() ? App().GetTime().frameCount : 0;
    if (IsActiveAndEnabled()) StartFlow(ClearAtEndOfFrame());
}

engine::Flow<> ButtonGroup::ClearAtEndOfFrame() {
    co_await engine::Wait::EndOfFrame();
    clickedButtonInThisFrame = false;
}

}  // namespace zanbel
