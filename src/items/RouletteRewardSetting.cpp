/*
 * Parses the weekly prize table line by line into a week that starts out full of default prizes,
 * so a rejected line leaves its sector as it was.
 */
#include "items/RouletteRewardSetting.h"

#include <charconv>
#include <string>

#include "engine/assets/TextAsset.h"

namespace zanbel {

namespace {
// The number must fill the whole field: "12" reads as 12, while "12x" or "12 " is refused.
bool ReadInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

RouletteRewardSetting::Week RouletteRewardSetting::ParseWeek(std::string_view text) {
    Week week{};
    const auto lines = engine::TextAsset::SplitLines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = engine::TextAsset::SplitTabs(lines[i]);
        if (fields.size() < 4) continue;
        // Seven, one past the last weekday, stands for a name that matched nothing.
        std::size_t day = WeekdayNames.size();
        for (std::size_t d = 0; d < WeekdayNames.size(); ++d)
            if (fields[0] == WeekdayNames[d]) day = d;
        long long sector = 0, type = 0, num = 0;
        if (day == WeekdayNames.size() || !ReadInt(fields[1], sector) || !ReadInt(fields[2], type) ||
            !ReadInt(fields[3], num))
            continue;
        // Checked before the casts and the array access below; sector 6 is already out.
        if (sector < 0 || sector >= MaxSector || type < 0 || type >= ItemData::ItemTypeCount || num < INT32_MIN ||
            num > INT32_MAX)
            continue;
        // When two lines name the same day and sector, the later one wins.
        week[day].Rewards[static_cast<std::size_t>(sector)] = {static_cast<ItemData::ItemType>(type),
                                                               static_cast<std::int32_t>(num)};
    }
    return week;
}

}  // namespace zanbel
