#include "scenes/Game.h"

#include "common/SceneNames.h"

#include "app/Persistent.h"
#include "scenes/PersistentScene.h"
#include "app/Screen.h"
#include "home/TitleController.h"
#include "quiz/QuizController.h"
#include "result/IllustrationController.h"
#include "result/ResultController.h"
#include "engine/scene/Application.h"

namespace zanbel {

void InstallGame(engine::Application& app) {
    auto& scenes = app.Scenes();
    scenes.Register(std::string(Persistent::SceneName), BuildPersistentScene);
    scenes.Register(SceneNames::Title, BuildScreen<TitleController>);
    scenes.Register(SceneNames::Quiz, BuildScreen<QuizController>);
    scenes.Register(SceneNames::Result, BuildScreen<ResultController>);
    scenes.Register(SceneNames::Illustration, BuildScreen<IllustrationController>);
    scenes.AddStartupHook([&app] { Persistent::LoadPersistentSceneAdditive(app); });
    scenes.LoadScene(SceneNames::Title);
}

}  // namespace zanbel
