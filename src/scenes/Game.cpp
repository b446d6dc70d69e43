#include "scenes/Game.h"

#include "common/SceneNames.h"

#include "app/Persistent.h"
#include "scenes/PersistentScene.h"
#include "quiz/QuizScene.h"
#include "home/TitleScene.h"
#include "engine/scene/Application.h"

namespace zanbel {

void InstallGame(engine::Application& app) {
    auto& scenes = app.Scenes();
    scenes.Register(std::string(Persistent::SceneName), BuildPersistentScene);
    scenes.Register(SceneNames::Title, BuildTitleScene);
    scenes.Register(SceneNames::Quiz, BuildQuizScene);
    scenes.AddStartupHook([&app] { Persistent::LoadPersistentSceneAdditive(app); });
    scenes.LoadScene(SceneNames::Title);
}

}  // namespace zanbel
