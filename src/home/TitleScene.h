#pragma once

namespace engine {
class Scene;
}

namespace zanbel {

// The stand-in home screen: title, greeting, the player's total score and
// today's date in digit pictures, and the touch-to-start panel.
void BuildTitleScene(engine::Scene& scene);

}  // namespace zanbel
