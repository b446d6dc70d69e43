/*
 * Links a node to the achievement code along two separate paths. On the result screen a listener
 * on JudgeAchievement leads to the check in AchievementDataManager; list building and paging go to
 * a page object that this component owns and creates when it is first needed.
 */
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
    // The lambda captures this, so the component has to outlive the listener it adds here.
    result->JudgeAchievement().AddListener([this] { CheckAchievements(); });
}

void AchievementController::CheckAchievements() {
    // Without a manager instance the check is skipped and no gauge changes.
    if (AchievementDataManager* manager = AchievementDataManager::Instance(App())) manager->CheckAchievements();
}

AchievementPages& AchievementController::Pages() {
    // Created on the first call and kept, so later page changes work on the same object that built
    // the list.
    if (!pages_) pages_ = std::make_unique<AchievementPages>(App());
    return *pages_;
}

void AchievementController::CreateAchievementList(const AchievementRowTemplate& achievementPrefab,
                                                  engine::Node& scrollview, const std::vector<float>& valueData) {
    Pages().CreateAchievementList(achievementPrefab, scrollview, valueData);
}

void AchievementController::ChangePage(int selectingRank, engine::Node& achievementScrollView,
                                       const AchievementRowTemplate& achievementPrefab) {
    Pages().ChangePage(selectingRank, achievementScrollView, achievementPrefab);
}

void AchievementController::NextAchievementPage() { Pages().NextAchievementPage(); }

void AchievementController::MaxPageCheck() { Pages().MaxPageCheck(); }

}  // namespace zanbel
