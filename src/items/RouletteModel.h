#pragma once
#include "engine/scene/Component.h"
#include "items/RouletteRewardSetting.h"

namespace zanbel {

// The wheel's prizes for each weekday and the angle the wheel rests at when
// the screen opens. That angle is drawn once per run and kept by the item
// inventory in the persistent scene, so every visit of the run starts the
// wheel from the same place while a new run draws a new one.
class RouletteModel : public engine::Component {
public:
    RouletteRewardSetting Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday;
    // The setting in force, chosen when the wheel is set up.
    const RouletteRewardSetting* TodayRewards = &Sunday;

    // Reads the seven settings from the shipped prize file.
    void LoadSettings();
    // weekday: 0 Sunday … 6 Saturday.
    const RouletteRewardSetting& SettingOf(int weekday) const;
    void SelectToday(int weekday) { TodayRewards = &SettingOf(weekday); }
    const RouletteRewardSetting::RewardItem& GetItem(int index) const;

    // The run's resting angle, whole degrees 0 to 359 (drawn on first use).
    float FirstReelAngle();
    void Start() override;
};

}  // namespace zanbel
