#pragma once

namespace engine {
class Scene;
}

namespace zanbel {

// Above the persistent scene's fade and connecting overlays, so the menu can
// be used at any moment, and below the platform's leaderboard view.
inline constexpr int DebugSortingOrder = 32050;

// The "DebugPersistent" scene: one root object with the DebugPersistent
// component (kept across loads) and the developer menu's controller and view.
void BuildDebugPersistentScene(engine::Scene& scene);

}  // namespace zanbel
