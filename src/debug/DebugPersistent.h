#pragma once
#include <string_view>

#include "common/SceneNames.h"
#include "engine/scene/Component.h"

namespace engine {
class Application;
}

namespace zanbel {

// Marks the root object of the "DebugPersistent" scene (the developer menu):
// like the persistent scene's root, the object survives every single-mode
// scene load, so the menu stays over every screen.
class DebugPersistent : public engine::Component {
public:
    static constexpr std::string_view SceneName = SceneNames::DebugPersistent;

    // The start-up hook: loads "DebugPersistent" additively unless it is
    // loaded already or its object lives on among the kept objects.
    static void LoadDebugSceneAdditive(engine::Application& app);

    void Awake() override { Keep(); }
    void Start() override { Keep(); }

private:
    void Keep();
};

}  // namespace zanbel
