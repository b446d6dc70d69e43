#include "app/CameraShake.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace zanbel {

void CameraShake::Shake(float duration, float power) { StartFlow(ShakeRoutine(duration, power)); }

engine::Flow<> CameraShake::ShakeRoutine(float duration, float power) {
    engine::Node& node = GetNode();
    const engine::Vec2 start = node.offset;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float r = App().Rand().Range(-1.0f, 1.0f);
        node.offset = {start.x + r * power, start.y};
        elapsed += App().GetTime().deltaTime;
        co_await engine::Wait::NextFrame();
    }
    node.offset = start;
}

}  // namespace zanbel
