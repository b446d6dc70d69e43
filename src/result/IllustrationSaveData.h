#pragma once
#include <array>
#include <string_view>

namespace zanbel {

// The gallery states "No1_illust" ... "No18_illust" (texts "true" or
// "false"), one per achievement number of the highest rank reached: "true"
// once the panel over that achievement's piece of the picture is gone. The
// texts are the stored format.
struct IllustrationSaveData {
    static constexpr std::string_view No1_illust = "No1_illust";
    static constexpr std::string_view No2_illust = "No2_illust";
    static constexpr std::string_view No3_illust = "No3_illust";
    static constexpr std::string_view No4_illust = "No4_illust";
    static constexpr std::string_view No5_illust = "No5_illust";
    static constexpr std::string_view No6_illust = "No6_illust";
    static constexpr std::string_view No7_illust = "No7_illust";
    static constexpr std::string_view No8_illust = "No8_illust";
    static constexpr std::string_view No9_illust = "No9_illust";
    static constexpr std::string_view No10_illust = "No10_illust";
    static constexpr std::string_view No11_illust = "No11_illust";
    static constexpr std::string_view No12_illust = "No12_illust";
    static constexpr std::string_view No13_illust = "No13_illust";
    static constexpr std::string_view No14_illust = "No14_illust";
    static constexpr std::string_view No15_illust = "No15_illust";
    static constexpr std::string_view No16_illust = "No16_illust";
    static constexpr std::string_view No17_illust = "No17_illust";
    static constexpr std::string_view No18_illust = "No18_illust";

    static constexpr std::array<std::string_view, 18> All = {
        No1_illust, No2_illust, No3_illust, No4_illust, No5_illust, No6_illust, No7_illust, No8_illust, No9_illust,
        No10_illust, No11_illust, No12_illust, No13_illust, No14_illust, No15_illust, No16_illust, No17_illust,
        No18_illust
    };
};

}  // namespace zanbel
