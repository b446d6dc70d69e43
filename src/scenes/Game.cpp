/*
 * Connects scene names to the functions that build them and queues the first load. The five
 * ordinary screens share the BuildScreen template, each with its own controller, while the
 * persistent and debug scenes have their own builders and are loaded additively from start-up
 * hooks.
 */
#include "scenes/Game.h"

#include "common/SceneNames.h"

#include "app/Persistent.h"
#include "debug/DebugPersistent.h"
#include "scenes/DebugPersistentScene.h"
#include "scenes/PersistentScene.h"
#include "app/Screen.h"
#include "app/WindowKit.h"
#include "home/TitleController.h"
#include "items/RouletteController.h"
#include "quiz/QuizController.h"
#include "result/IllustrationController.h"
#include "result/ResultController.h"
#include "engine/scene/Application.h"

namespace zanbel {

// The hooks capture the application by reference, so it must outlive them. The options are only
// read during this call.
void InstallGame(engine::Application& app, GameOptions options) {
    // The engine's own windows wear the game's window kit.
    app.ProvideService(std::make_unique<engine::PanelStyle>(windowkit::EngineStyle()));
    auto& scenes = app.Scenes();
    scenes.Register(std::string(Persistent::SceneName), BuildPersistentScene);
    scenes.Register(SceneNames::Title, BuildScreen<TitleController>);
    scenes.Register(SceneNames::Quiz, BuildScreen<QuizController>);
    scenes.Register(SceneNames::Result, BuildScreen<ResultController>);
    scenes.Register(SceneNames::Illustration, BuildScreen<IllustrationController>);
    scenes.Register(SceneNames::Roulette, BuildScreen<RouletteController>);
    scenes.AddStartupHook([&app] { Persistent::LoadPersistentSceneAdditive(app); });
    // Both the registration and the hook depend on the option: a hook without the registration
    // would ask for an unknown scene.
    if (options.debugMenu) {
        scenes.Register(std::string(DebugPersistent::SceneName), BuildDebugPersistentScene);
        scenes.AddStartupHook([&app] { DebugPersistent::LoadDebugSceneAdditive(app); });
    }
    // Comes last, when every name a load may need is registered and the hooks are in place.
    scenes.LoadScene(SceneNames::Title);
}

}  // namespace zanbel
