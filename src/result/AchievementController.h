#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "result/AchievementPages.h"

namespace zanbel {

class ResultController;

// The achievement side of a screen. On the result screen it hooks the
// result-time achievement check onto the controller's JudgeAchievement; on
// the home screen it builds the achievement list and moves between ranks
// (AchievementPages does the work).
class AchievementController : public engine::Component {
public:
    engine::Ref<ResultController> resultController;

    // When the active scene is "Result": finds the ResultController on the
    // same node and adds CheckAchievements to its JudgeAchievement.
    void AddEventResult();
    void CheckAchievements();

    void CreateAchievementList(const AchievementRowTemplate& achievementPrefab, engine::Node& scrollview,
                               const std::vector<float>& valueData);
    void ChangePage(int selectingRank, engine::Node& achievementScrollView,
                    const AchievementRowTemplate& achievementPrefab);
    void NextAchievementPage();
    void MaxPageCheck();
    AchievementPages& Pages();

private:
    std::unique_ptr<AchievementPages> pages_;
};

}  // namespace zanbel
