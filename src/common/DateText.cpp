/*
 * Formats dates as text after clamping their fields, and reads the same two forms back through
 * engine::DateTime. Today and Now take one reading of the given clock and pass it on to Day and
 * Stamp, so they are clamped the same way.
 */
#include "common/DateText.h"

#include <algorithm>

namespace zanbel {
namespace {

// A date the two forms can always hold at full width.
engine::DateTime Printable(engine::DateTime d) {
    d.year = std::clamp(d.year, 0, 9999);
    d.month = std::clamp(d.month, 1, 12);
    // The month is not consulted, so 31 February passes unchanged: this secures the width of the
    // text, not a real calendar day.
    d.day = std::clamp(d.day, 1, 31);
    d.hour = std::clamp(d.hour, 0, 23);
    d.minute = std::clamp(d.minute, 0, 59);
    d.second = std::clamp(d.second, 0, 59);
    return d;
}

}  // namespace

std::string DateText::Day(const engine::DateTime& date) { return Printable(date).DayText(); }

std::string DateText::Stamp(const engine::DateTime& date) { return Printable(date).StampText(); }

std::string DateText::Today(const engine::Clock& clock) { return Day(clock.Now()); }

std::string DateText::Now(const engine::Clock& clock) { return Stamp(clock.Now()); }

std::optional<engine::DateTime> DateText::ParseDay(std::string_view text) { return engine::DateTime::ParseDay(text); }

std::optional<engine::DateTime> DateText::ParseStamp(std::string_view text) {
    return engine::DateTime::ParseStamp(text);
}

}  // namespace zanbel
