#pragma once
#include <cstdint>

#include "app/SingletonManager.h"

namespace zanbel {

// The player's play items: how many of each are held and for how many more
// plays a used one stays in force.
class ItemData : public SingletonManager<ItemData> {
public:
    enum class ItemType : std::int32_t {
        DecreaseDifficulty = 0,
        DecreaseChoices = 1,
        SlowTimeSpeed = 2,
        DecreaseDifficultyPlus = 3,
        DecreaseChoicesPlus = 4,
        SlowTimeSpeedPlus = 5,
    };

    // Play-effect settings of the manager object.
    std::int32_t maxDifficulty = 2;          // highest difficulty while DecreaseDifficulty is in force
    std::int32_t maxDifficultyPlus = 1;      // the same for DecreaseDifficultyPlus
    float slowedTimeScale = 0.6666667f;      // timer speed while SlowTimeSpeed is in force
    float slowedTimeScalePlus = 0.5f;        // the same for SlowTimeSpeedPlus

    std::int32_t MaxDifficulty() const { return maxDifficulty; }
    std::int32_t MaxDifficultyPlus() const { return maxDifficultyPlus; }
    float SlowedTimeScale() const { return slowedTimeScale; }
    float SlowedTimeScalePlus() const { return slowedTimeScalePlus; }
};

}  // namespace zanbel
