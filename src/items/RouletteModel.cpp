/*
 * Keeps the week's prizes and the wheel's resting angle. LoadSettings copies the parsed week into
 * the seven members, and GetItem then reads whichever of them TodayRewards points at.
 */
#include "items/RouletteModel.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/scene/Application.h"
#include "items/ItemData.h"

namespace zanbel {

void RouletteModel::LoadSettings() {
    auto text = App().Res().LoadText(RouletteRewardSetting::AssetPath);
    // A missing file is parsed as empty text, which leaves the default prize in every sector.
    const auto week = RouletteRewardSetting::ParseWeek(text ? std::string_view(text->Text()) : std::string_view());
    RouletteRewardSetting* days[] = {&Sunday, &Monday, &Tuesday, &Wednesday, &Thursday, &Friday, &Saturday};
    for (std::size_t d = 0; d < week.size(); ++d) *days[d] = week[d];
}

const RouletteRewardSetting& RouletteModel::SettingOf(int weekday) const {
    const RouletteRewardSetting* days[] = {&Sunday, &Monday, &Tuesday, &Wednesday, &Thursday, &Friday, &Saturday};
    // Out-of-range weekdays take the nearest end: 7 gives Saturday, -1 gives Sunday.
    return *days[std::clamp(weekday, 0, 6)];
}

const RouletteRewardSetting::RewardItem& RouletteModel::GetItem(int index) const {
    return TodayRewards->Rewards[static_cast<std::size_t>(std::clamp(index, 0, RouletteRewardSetting::MaxSector - 1))];
}

float RouletteModel::FirstReelAngle() {
    ItemData* items = ItemData::Instance(App());
    if (!items) return 0.0f;
    // A negative stored angle means none has been drawn yet.
    if (items->firstReelAngle < 0.0f) items->firstReelAngle = static_cast<float>(App().Rand().Range(0, 360));
    return items->firstReelAngle;
}

void RouletteModel::Start() { FirstReelAngle(); }

}  // namespace zanbel
