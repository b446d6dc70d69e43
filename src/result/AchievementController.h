#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zanbel {

class ResultController;

// The achievement side of a screen. On the result screen it hooks the
// result-time achievement check onto the controller's JudgeAchievement.
class AchievementController : public engine::Component {
public:
    engine::Ref<ResultController> resultController;

    // When the active scene is "Result": finds the ResultController on the
    // same node and adds CheckAchievements to its JudgeAchievement.
    void AddEventResult();
    void CheckAchievements();
};

}  // namespace zanbel
