#pragma once
#include "common/SceneNames.h"
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Application;
}

namespace zanbel {

// Marks the root object of the "Persistent" scene: the object, and with it
// the long-lived managers and the fade overlay below it, survives every
// single-mode scene load.
class Persistent : public engine::Component {
public:
    static constexpr std::string_view SceneName = SceneNames::Persistent;

    // The start-up hook: loads "Persistent" additively unless it is already
    // there. Besides a loaded scene of that name, a live Persistent object
    // among the kept objects counts: the scene itself is gone after the first
    // single-mode load, its objects are not, and loading it again would put a
    // second overlay over the game.
    static void LoadPersistentSceneAdditive(engine::Application& app);

    // The object is kept as soon as it is added: the first scene's
    // single-mode load follows the additive load before any object starts.
    void Awake() override { Keep(); }
    void Start() override { Keep(); }

private:
    void Keep();
};

}  // namespace zanbel
