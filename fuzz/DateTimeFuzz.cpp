// The readers of stored days and time stamps ("yyyy/MM/dd", "yyyy/MM/dd
// HH:mm:ss"): whatever they accept, the writers give back letter for letter,
// and whatever the writers give, the readers accept exactly when the date
// exists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Clock.h"

namespace {

using engine::DateTime;

// Kept apart from the clock's own calendar on purpose: two ways to the same answer.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

void CheckRead(const std::string& text) {
    if (auto day = DateTime::ParseDay(text)) {
        FUZZ_CHECK(day->DayText() == text);
        FUZZ_CHECK(day->hour == 0 && day->minute == 0 && day->second == 0);
        FUZZ_CHECK(day->month >= 1 && day->month <= 12);
        FUZZ_CHECK(day->day >= 1 && day->day <= DaysInMonth(day->year, day->month));
    }
    if (auto stamp = DateTime::ParseStamp(text)) {
        FUZZ_CHECK(stamp->StampText() == text);
        FUZZ_CHECK(DateTime::ParseDay(text.substr(0, 10)).has_value());
    }
}

void CheckWrite(zanbel::fuzz::TailBytes& in) {
    DateTime d;
    d.year = in.IntInRange(1, 9999);
    d.month = in.IntInRange(1, 12);
    d.day = in.IntInRange(1, 31);
    d.hour = in.IntInRange(0, 23);
    d.minute = in.IntInRange(0, 59);
    d.second = in.IntInRange(0, 59);
    const bool exists = d.day <= DaysInMonth(d.year, d.month);

    const std::string stamp = d.StampText();
    FUZZ_CHECK(stamp.size() == 19);
    FUZZ_CHECK(d.DayText() == stamp.substr(0, 10));
    const auto readStamp = DateTime::ParseStamp(stamp);
    const auto readDay = DateTime::ParseDay(d.DayText());
    FUZZ_CHECK(readStamp.has_value() == exists);
    FUZZ_CHECK(readDay.has_value() == exists);
    if (!exists) return;
    FUZZ_CHECK(*readStamp == d);
    FUZZ_CHECK(readDay->DayNumber() == d.DayNumber());

    // Day arithmetic agrees with the weekday and comes back to where it began.
    const int weekday = d.Weekday();
    FUZZ_CHECK(weekday >= 0 && weekday <= 6);
    const DateTime next = d.AddDays(1);
    FUZZ_CHECK(next.DayNumber() == d.DayNumber() + 1);
    FUZZ_CHECK(next.Weekday() == (weekday + 1) % 7);
    FUZZ_CHECK(next.hour == d.hour && next.minute == d.minute && next.second == d.second);
    const long step = in.IntInRange<long>(-4000000, 4000000);
    FUZZ_CHECK(d.AddDays(step).AddDays(-step) == d);
    const long long seconds = in.IntInRange<long long>(-100000000000LL, 100000000000LL);
    FUZZ_CHECK(d.AddSeconds(seconds).AddSeconds(-seconds) == d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckRead(text);
    // Every line on its own too, so that one input can hold several texts.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (start > 0 || end < text.size()) CheckRead(text.substr(start, end - start));
        start = end + 1;
    }
    zanbel::fuzz::TailBytes in(data, size);
    CheckWrite(in);
    return 0;
}
