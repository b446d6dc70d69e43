#include "result/AchievementController.h"

#include "common/SceneNames.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "result/AchievementDataManager.h"
#include "result/ResultController.h"

namespace zanbel {

void AchievementController::AddEventResult() {
    const engine::Scene* active = App().Scenes().GetActiveScene();
    if (!active || active->Name() != SceneNames::Result) return;
    ResultController* result = GetNode().GetComponent<ResultController>();
    if (!result) return;
    resultController = result;
    result->JudgeAchievement.AddListener([this] { CheckAchievements(); });
}

void AchievementController::CheckAchievements() {
    if (AchievementDataManager* manager = AchievementDataManager::Instance(App())) manager->CheckAchievements();
}

}  // namespace zanbel
