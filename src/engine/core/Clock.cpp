/*
 * Does calendar arithmetic on local dates and times and provides the clocks that return them. To
 * move a date, its fields become seconds since 1970-01-01, the offset is added and the sum is
 * split into fields again; time zones and daylight saving play no part in that. SystemClock reads
 * the machine's local time, while RunningClock adds elapsed seconds to a chosen start.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using namespace std::chrono;

sys_days ToDays(const DateTime& d) {
    return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
}

DateTime FromSeconds(long long total) {
    // Rounds down before 1970 too, so the remainder stays within 0 to 86399. A total of -1 gives
    // day -1 and remainder 86399, which is 1969/12/31 23:59:59; plain division would give day 0
    // and a negative time.
    long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long rem = total - days * 86400;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    DateTime r;
    r.year = static_cast<int>(ymd.year());
    r.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    r.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    r.hour = static_cast<int>(rem / 3600);
    r.minute = static_cast<int>(rem % 3600 / 60);
    r.second = static_cast<int>(rem % 60);
    return r;
}

long long ToSeconds(const DateTime& d) {
    return static_cast<long long>(d.DayNumber()) * 86400 + d.hour * 3600LL + d.minute * 60LL + d.second;
}

// The caller must have checked that pos + n lies within the text. Signs and spaces are refused,
// and out is written only on success.
bool ReadDigits(std::string_view t, size_t pos, size_t n, int& out) {
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
    }
    out = v;
    return true;
}

// ok() knows month lengths and leap years: 2024/02/29 passes, 2023/02/29 does not. It would accept
// year 0, which the first test excludes.
bool ValidDate(const DateTime& d) {
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    year_month_day ymd{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
    return ymd.ok();
}

}  // namespace

int DateTime::Weekday() const {
    return static_cast<int>(weekday{ToDays(*this)}.c_encoding());
}

long DateTime::DayNumber() const {
    return static_cast<long>(ToDays(*this).time_since_epoch().count());
}

DateTime DateTime::AddDays(long days) const { return AddSeconds(static_cast<long long>(days) * 86400); }

DateTime DateTime::AddSeconds(long long seconds) const { return FromSeconds(ToSeconds(*this) + seconds); }

std::string DateTime::DayText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", year, month, day);
    return buf;
}

std::string DateTime::StampText() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseDay(std::string_view t) {
    // The length is tested first, which makes the fixed positions here and below valid to read.
    if (t.size() != 10 || t[4] != '/' || t[7] != '/') return std::nullopt;
    DateTime d;
    if (!ReadDigits(t, 0, 4, d.year) || !ReadDigits(t, 5, 2, d.month) || !ReadDigits(t, 8, 2, d.day))
        return std::nullopt;
    d.hour = d.minute = d.second = 0;
    if (!ValidDate(d)) return std::nullopt;
    return d;
}

std::optional<DateTime> DateTime::ParseStamp(std::string_view t) {
    if (t.size() != 19 || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
    auto day = ParseDay(t.substr(0, 10));
    if (!day) return std::nullopt;
    DateTime d = *day;
    if (!ReadDigits(t, 11, 2, d.hour) || !ReadDigits(t, 14, 2, d.minute) || !ReadDigits(t, 17, 2, d.second))
        return std::nullopt;
    // Hour 24 and a leap second's 60 are refused.
    if (d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    return d;
}

DateTime RunningClock::Now() const {
    // Only whole elapsed seconds count: 2.9 seconds after a start at 09:00:00 it shows 09:00:02.
    return start_.AddSeconds(static_cast<long long>(std::floor(elapsed_() - base_)));
}

DateTime SystemClock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    // tm_sec can be 60 in a leap second; held at 59, the time stays one that ParseStamp accepts.
    d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return d;
}

}  // namespace engine
