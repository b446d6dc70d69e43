#pragma once
#include <array>
#include <string_view>

namespace zanbel {

// The stored progress values "No1" ... "No18" (floats, 0 to the full gauge
// value), one per achievement number of the highest rank reached. The texts
// are the stored format.
struct AchievementValueSaveData {
    static constexpr std::string_view No1 = "No1";
    static constexpr std::string_view No2 = "No2";
    static constexpr std::string_view No3 = "No3";
    static constexpr std::string_view No4 = "No4";
    static constexpr std::string_view No5 = "No5";
    static constexpr std::string_view No6 = "No6";
    static constexpr std::string_view No7 = "No7";
    static constexpr std::string_view No8 = "No8";
    static constexpr std::string_view No9 = "No9";
    static constexpr std::string_view No10 = "No10";
    static constexpr std::string_view No11 = "No11";
    static constexpr std::string_view No12 = "No12";
    static constexpr std::string_view No13 = "No13";
    static constexpr std::string_view No14 = "No14";
    static constexpr std::string_view No15 = "No15";
    static constexpr std::string_view No16 = "No16";
    static constexpr std::string_view No17 = "No17";
    static constexpr std::string_view No18 = "No18";

    static constexpr std::array<std::string_view, 18> All = {
        No1, No2, No3, No4, No5, No6, No7, No8, No9, No10, No11, No12, No13, No14, No15, No16, No17, No18
    };
};

}  // namespace zanbel
