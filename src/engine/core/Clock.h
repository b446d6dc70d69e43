#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time of day.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // 0 = Sunday ... 6 = Saturday.
    int Weekday() const;
    // Days since 1970-01-01 of the date part (negative before it).
    long DayNumber() const;
    // Same date and time moved by whole days / seconds, normalised.
    DateTime AddDays(long days) const;
    DateTime AddSeconds(long long seconds) const;

    // "yyyy/MM/dd"
    std::string DayText() const;
    // "yyyy/MM/dd HH:mm:ss", always 19 characters.
    std::string StampText() const;

    // Strict readers of the two forms; anything else (wrong length, a field out
    // of range, a date that does not exist) gives none.
    static std::optional<DateTime> ParseDay(std::string_view text);
    static std::optional<DateTime> ParseStamp(std::string_view text);

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
};

// The local clock of the device. Nothing reads the wall clock directly, so tests
// can set the date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that shows what it is told; tests and scripted runs move it by hand.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now = {2026, 1, 1, 9, 0, 0}) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(const DateTime& now) { now_ = now; }
    void AdvanceSeconds(long long s) { now_ = now_.AddSeconds(s); }

private:
    DateTime now_;
};

// A clock that starts at a chosen local time and runs on with a source of
// elapsed seconds: real time for a window started with --date, the frame
// loop's game time on the headless host (so a scripted day passes in virtual
// time). Set() moves it to another time from which it runs on.
class RunningClock final : public Clock {
public:
    RunningClock(DateTime start, std::function<double()> elapsedSeconds)
        : start_(start), elapsed_(std::move(elapsedSeconds)), base_(elapsed_()) {}
    DateTime Now() const override;
    void Set(const DateTime& now) {
        start_ = now;
        base_ = elapsed_();
    }

private:
    DateTime start_;
    std::function<double()> elapsed_;
    double base_;
};

}  // namespace engine
