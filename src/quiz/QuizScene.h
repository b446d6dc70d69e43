#pragma once

namespace engine {
class Scene;
}

namespace zanbel {

// The stand-in play: it fades in with a play's music and leads back to the title.
void BuildQuizScene(engine::Scene& scene);

}  // namespace zanbel
