#pragma once
#include <string_view>

namespace zanbel {

// Store keys of the settings window that the backup text does not carry
// (they are this device's preferences, and the backup's key list is fixed).
// The music and effect switches stay in "BGMFlg" and "SEFlg"; these only
// scale the level while a switch is on.
struct SettingsKey {
    // Float 0 to 1, absent: 1. The music and the effect volume.
    static constexpr std::string_view BGMVolume = "BGMVolume";
    static constexpr std::string_view SEVolume = "SEVolume";
    // Integer 1: the question and the choices use the larger type.
    static constexpr std::string_view LargeText = "LargeText";
    // Integer 0: the readings over hard words ({篳篥|ひちりき}) are hidden;
    // absent or 1: shown (the 「ふりがな」 switch).
    static constexpr std::string_view Furigana = "Furigana";
    static bool ShowsFurigana(int stored) { return stored != 0; }
};

}  // namespace zanbel
