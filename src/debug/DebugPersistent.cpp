/*
 * Brings in the developer menu's scene when no instance of it exists and has its root object kept
 * across scene loads.
 */
#include "debug/DebugPersistent.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace zanbel {

void DebugPersistent::LoadDebugSceneAdditive(engine::Application& app) {
    for (engine::Scene* scene : app.Scenes().LoadedScenes())
        if (scene->Name() == SceneName) return;
    bool kept = false;
    // A kept object no longer shows up as a loaded scene of this name, so it is searched for
    // separately.
    app.Scenes().KeptScene().Root().Walk([&](engine::Node& n) {
        if (n.GetComponent<DebugPersistent>() && !n.Destroyed()) kept = true;
    });
    if (kept) return;
    app.Scenes().LoadScene(std::string(SceneName), engine::SceneManager::LoadMode::Additive);
}

void DebugPersistent::Keep() {
    if (!HasApp()) return;
    App().Scenes().KeepAcrossLoads(GetNode());
}

}  // namespace zanbel
