#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "items/ItemData.h"

namespace zanbel {

// The six prizes of the wheel for one weekday; element k is sector k's.
class RouletteRewardSetting {
public:
    static constexpr int MaxSector = 6;

    struct RewardItem {
        ItemData::ItemType ItemType = ItemData::ItemType::DecreaseDifficulty;
        std::int32_t Num = 1;
    };

    std::array<RewardItem, MaxSector> Rewards{};

    // The week's settings, Sunday first, read from the shipped prize file:
    // a header line, then "Weekday<TAB>Sector<TAB>ItemType<TAB>Num" lines.
    // A line that does not read as a prize is passed over; a sector without
    // a line keeps one DecreaseDifficulty.
    using Week = std::array<RouletteRewardSetting, 7>;
    static Week ParseWeek(std::string_view text);
    static constexpr std::array<std::string_view, 7> WeekdayNames = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr const char* AssetPath = "RouletteRewardSetting.tsv";
};

}  // namespace zanbel
