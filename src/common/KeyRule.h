#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zanbel {

// What one key of the store may hold, as a backup text writes it: the key
// tables give every key its rule, and a restore checks each value text
// against it before anything is written.
//
// - An integer takes a decimal whole number (optional sign, digits) within
//   [min, max]; counters start at 0, flags are 0 or 1.
// - A rank is an integer from 0; a highest rank above the shipped ranks is
//   not refused but brought back to the last, as the start-up does with a
//   stored one.
// - A text takes any text of at most maxChars characters (Unicode code points)
//   without control characters (C0, DEL, C1); "0" is the empty text, which the backup
//   writes as its integer.
struct KeyRule {
    enum class Kind { Integer, Rank, Text };

    Kind kind = Kind::Integer;
    std::int32_t min = 0;
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
    std::size_t maxChars = 0;

    static constexpr KeyRule Counter() { return {}; }
    static constexpr KeyRule Flag() { return {Kind::Integer, 0, 1, 0}; }
    static constexpr KeyRule Range(std::int32_t lo, std::int32_t hi) { return {Kind::Integer, lo, hi, 0}; }
    static constexpr KeyRule Rank() { return {Kind::Rank, 0, std::numeric_limits<std::int32_t>::max(), 0}; }
    static constexpr KeyRule Text(std::size_t chars) { return {Kind::Text, 0, 0, chars}; }

    // None when `value` (valid UTF-8) fits the rule; otherwise why not, in
    // words that quote nothing of the value.
    std::optional<std::string> Check(std::string_view value) const;

    // A decimal whole number: optional sign, digits, within 32 bits.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    // True for an optional sign followed by one or more digits, whatever the size.
    static bool LooksLikeInteger(std::string_view text);
};

}  // namespace zanbel
