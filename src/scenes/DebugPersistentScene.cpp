/*
 * Builds the developer menu's scene under one root node that spans the canvas. The assertions fix
 * its place in the drawing order at compile time, so a changed constant cannot silently put the
 * menu under the fade or over the leaderboard.
 */
#include "scenes/DebugPersistentScene.h"

#include <string>

#include "debug/DebugController.h"
#include "debug/DebugPersistent.h"
#include "engine/platform/LeaderboardView.h"
#include "engine/scene/Scene.h"
#include "scenes/PersistentScene.h"

namespace zanbel {

static_assert(DebugSortingOrder > PersistentSortingOrder, "the menu is drawn above the fade overlay");
static_assert(DebugSortingOrder < engine::platform::LeaderboardView::kSortingOrder,
              "the leaderboard view covers the menu");

void BuildDebugPersistentScene(engine::Scene& scene) {
    engine::Node& root = scene.Root().AddChild(std::string(DebugPersistent::SceneName));
    root.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    root.sortingOrder = DebugSortingOrder;
    root.AddComponent<DebugPersistent>();
    auto& controller = root.AddComponent<DebugController>();
    // The controller's own view is handed over here, so OnViewBuilt has to come after this call.
    DebugView::Build(root, controller.view);
    controller.OnViewBuilt();
}

}  // namespace zanbel
