/*
 * Registers the three scene builders by name, then asks for the title scene.
 */
#include "app/Game.h"

#include "app/Persistent.h"
#include "app/PersistentScene.h"
#include "app/QuizScene.h"
#include "app/TitleScene.h"
#include "engine/scene/Application.h"

namespace zanbel {

void InstallGame(engine::Application& app) {
    auto& scenes = app.Scenes();
    scenes.Register(std::string(Persistent::SceneName), BuildPersistentScene);
    scenes.Register("Title", BuildTitleScene);
    scenes.Register("Quiz", BuildQuizScene);
    // Added before the first load is requested. The hook holds app by reference, so app must
    // outlive it.
    scenes.AddStartupHook([&app] { Persistent::LoadPersistentSceneAdditive(app); });
    scenes.LoadScene("Title");
}

}  // namespace zanbel
