#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace zanbel {

// Lets only one button of a group act in a frame: the first press of a
// frame sets the flag, which is cleared when the frame has been drawn.
class ButtonGroup : public engine::Component {
public:
    // Settings kept with the group; neither is consulted.
    bool dontAllowSimultaneousClick = true;
    int flagOffDelayMs = 100;

    bool clickedButtonInThisFrame = false;

    // True while a press of this frame has been taken. A flag whose clearing
    // step could not run (the group was hidden in that frame) does not
    // outlive its frame.
    bool IsClickedButtonInThisFrame() const;
    void ClickedButtonInThisFrame();

private:
    engine::Flow<> ClearAtEndOfFrame();
    std::uint64_t clickedFrame_ = 0;
};

}  // namespace zanbel
