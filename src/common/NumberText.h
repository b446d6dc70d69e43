#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zanbel {

// Readers of the numbers written in quiz fields and stored texts. Both accept
// surrounding blanks and a leading sign and nothing else around the digits;
// anything else gives none, and the caller picks the fallback.
struct NumberText {
    // A decimal whole number in the 32-bit range ("12", "-3", "+7").
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    // A decimal number with an optional point and exponent ("0.44", ".5", "-1",
    // "1e-2"), read as a 32-bit float; infinities, NaN and commas give none.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace zanbel
