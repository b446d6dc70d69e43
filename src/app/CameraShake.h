#pragma once
#include "engine/scene/Component.h"

namespace zanbel {

// Shakes its object sideways (a wrong answer shakes the play's main view).
class CameraShake : public engine::Component {
public:
    // For `duration` seconds, every frame moves the object to its resting
    // place plus a random sideways offset of up to `power` either way, then
    // puts it back. A new shake replaces one that is running, and a shake cut
    // short (the object hidden, the component gone) still puts it back, so the
    // resting place never drifts.
    void Shake(float duration, float power);

private:
    engine::Flow<> ShakeRoutine(float duration, float power);
    engine::FlowHandle running_;
};

}  // namespace zanbel
