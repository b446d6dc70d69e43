#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace zanbel {

// The two date forms of the store, in local time and with "/" and ":"
// whatever the device's language: days "yyyy/MM/dd" and time stamps
// "yyyy/MM/dd HH:mm:ss". Every field has its full width with leading zeros,
// so a day is always 10 characters and a stamp 19; a field the forms cannot
// hold (a year past 9999, a month of 13) is clamped into its range.
struct DateText {
    static constexpr std::size_t DayLength = 10;
    static constexpr std::size_t StampLength = 19;

    static std::string Day(const engine::DateTime& date);
    static std::string Stamp(const engine::DateTime& date);
    // Today and now on the given clock.
    static std::string Today(const engine::Clock& clock);
    static std::string Now(const engine::Clock& clock);

    // Strict readers; anything not in the exact form gives none.
    static std::optional<engine::DateTime> ParseDay(std::string_view text);
    static std::optional<engine::DateTime> ParseStamp(std::string_view text);
};

}  // namespace zanbel
