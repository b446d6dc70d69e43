#include "app/CameraShake.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace zanbel {

void CameraShake::Shake(float duration, float power) {
    StopFlow(running_);  // puts the object back before the new shake reads its place
    running_ = StartFlow(ShakeRoutine(duration, power));
}

engine::Flow<> CameraShake::ShakeRoutine(float duration, float power) {
    engine::Node& node = GetNode();
    // Restores the resting place however the flow ends, also when it is stopped.
    struct Restore {
        engine::Node& node;
        engine::Vec2 rest;
        ~Restore() { node.offset = rest; }
    } restore{node, node.offset};
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float r = App().Rand().Range(-1.0f, 1.0f);
        node.offset = {restore.rest.x + r * power, restore.rest.y};
        elapsed += App().GetTime().deltaTime;
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace zanbel
