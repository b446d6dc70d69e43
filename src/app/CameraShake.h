#pragma once
#include "engine/scene/Component.h"

namespace zanbel {

// Shakes its object sideways (a wrong answer shakes the play's main view).
class CameraShake : public engine::Component {
public:
    // For `duration` seconds, every frame moves the object to its starting
    // place plus a random sideways offset of up to `power` either way, then
    // puts it back. Two overlapping shakes each put the object back where
    // they found it.
    void Shake(float duration, float power);

private:
    engine::Flow<> ShakeRoutine(float duration, float power);
};

}  // namespace zanbel
