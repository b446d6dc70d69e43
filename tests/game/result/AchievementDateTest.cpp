/*
 * Drives the play-day check against a test store and compares the three values it leaves behind:
 * the last play day, the count of days played and the run of consecutive days. A test seeds those
 * keys, builds an AchievementDate with a moment in time, calls CheckPlayDate and reads the outcome
 * back as one Days value. The moment comes from a literal or from the world's clock, so results
 * don't depend on the real date.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "../GameTestWorld.h"
#include "result/AchievementDate.h"

namespace zanbel::testing {
namespace {

using engine::DateTime;

struct Days {
    std::string date;
    int dayPlayCount, continuousPlayCount;
    bool operator==(const Days&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Days;
// otherwise a failure prints raw bytes.
void PrintTo(const Days& d, std::ostream* os) {
    *os << "{\"" << d.date << "\", " << d.dayPlayCount << ", " << d.continuousPlayCount << "}";
}

Days Stored(engine::PersistentStore& store) {
    return {store.GetString("AchievementDate"), store.GetInt("DayPlayCount"), store.GetInt("ContinuousPlayCount")};
}

TEST(AchievementDate, PlayDaysOverASequenceOfPlays) {
    GameTestWorld world;
    auto& store = world.Store();
    store.SetString("AchievementDate", "");
    store.SetInt("DayPlayCount", 0);
    store.SetInt("ContinuousPlayCount", 1);
    struct Step {
        const char* what;
        DateTime now;
        Days after;
    };
    // The steps share one store, so each row starts from the row before and the order matters.
    // Going from 03/12 to 03/14 raises the day count from 3 to 4 but drops the run from 3 to 1; an
    // earlier clock leaves all three values alone.
    const Step steps[] = {
        {"first play", {2026, 3, 10, 21, 0, 0}, {"2026/03/10", 1, 1}},
        {"same day", {2026, 3, 10, 23, 59, 59}, {"2026/03/10", 1, 1}},
        {"next day just after midnight", {2026, 3, 11, 0, 0, 1}, {"2026/03/11", 2, 2}},
        {"next day again", {2026, 3, 12, 8, 0, 0}, {"2026/03/12", 3, 3}},
        {"two days later", {2026, 3, 14, 8, 0, 0}, {"2026/03/14", 4, 1}},
        {"clock set back", {2026, 3, 12, 8, 0, 0}, {"2026/03/14", 4, 1}},
        {"clock set back less than a day", {2026, 3, 13, 23, 0, 0}, {"2026/03/14", 4, 1}},
        {"months later, in the next year", {2027, 1, 1, 0, 0, 0}, {"2027/01/01", 5, 1}},
        {"and the day after", {2027, 1, 2, 12, 0, 0}, {"2027/01/02", 6, 2}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        AchievementDate(store, s.now).CheckPlayDate();
        EXPECT_EQ(Stored(store), s.after);
    }
}

TEST(AchievementDate, AStoredDayThatIsNoValidDayCountsAsNeverPlayed) {
    // The texts fail in different ways: "2026/02/30" has the right shape but is no calendar day,
    // and the last one has a valid day followed by a time.
    for (const char* text : {"garbage", "2026/3/10", "2026/02/30", "2026-03-10", "2026/03/10 09:00:00"}) {
        SCOPED_TRACE(text);
        GameTestWorld world;
        world.Store().SetString("AchievementDate", text);
        world.Store().SetInt("DayPlayCount", 7);
        world.Store().SetInt("ContinuousPlayCount", 3);
        AchievementDate(world.Store(), {2026, 3, 10, 9, 0, 0}).CheckPlayDate();
        EXPECT_EQ(Stored(world.Store()), (Days{"2026/03/10", 7, 3}));  // counts kept, day restarted
    }
    GameTestWorld world;  // the key missing altogether, or of another type
    world.Store().SetInt("AchievementDate", 5);
    AchievementDate(world.Store(), {2026, 3, 10, 9, 0, 0}).CheckPlayDate();
    EXPECT_EQ(Stored(world.Store()), (Days{"2026/03/10", 1, 0}));
}

// The clock moves from 23:58 to 00:03 on the 11th before the check, yet the 10th is stored.
// Reading the clock inside CheckPlayDate would store the 11th, two days after the 9th.
TEST(AchievementDate, ThePlayCountsForTheDayItStarted) {
    GameTestWorld world({.now = {2026, 3, 10, 23, 58, 0}});
    world.Store().SetString("AchievementDate", "2026/03/09");
    world.Store().SetInt("DayPlayCount", 1);
    world.Store().SetInt("ContinuousPlayCount", 1);
    AchievementDate date(world.App());  // made when the play starts
    world.Clock().AdvanceSeconds(5 * 60);
    date.CheckPlayDate();
    EXPECT_EQ(Stored(world.Store()), (Days{"2026/03/10", 2, 2}));
}

TEST(AchievementDate, CountsAtTheTopOfTheRangeStayThere) {
    // Counters restored from a backup may hold anything; a new play day must
    // not wrap them round to a negative count.
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    GameTestWorld world;
    world.Store().SetString("AchievementDate", "2026/03/09");
    world.Store().SetInt("DayPlayCount", kMax);
    world.Store().SetInt("ContinuousPlayCount", kMax);
    // The stored day is the day before, so both counters are due an increment; a longer gap would
    // reset the run instead of testing its limit.
    AchievementDate(world.Store(), {2026, 3, 10, 9, 0, 0}).CheckPlayDate();
    EXPECT_EQ(Stored(world.Store()), (Days{"2026/03/10", kMax, kMax}));
}

}  // namespace
}  // namespace zanbel::testing
