#pragma once

namespace engine {
class Scene;
}

namespace zanbel {

class AchievementDataManager;
class ItemData;

// Drawn above every screen's own roots and above an open drop-down list, so the
// fade and the connecting overlay cover (and block) everything.
inline constexpr int PersistentSortingOrder = 32000;

// The "Persistent" scene: one root object with the Persistent component,
// holding the long-lived managers, the connecting overlay and, drawn last
// and so above everything, the fade overlay (shown black at first, so the
// first screen comes up covered until it uncovers itself).
void BuildPersistentScene(engine::Scene& scene);

// Each item use counts for the achievements (the two managers live side by
// side in the persistent scene, so neither outlives the other).
void ConnectItemUses(ItemData& items, AchievementDataManager& achievements);

}  // namespace zanbel
