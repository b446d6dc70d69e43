#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using engine::DateTime;

TEST(RunningClock, RunsOnFromItsStartAndFromEverySet) {
    double elapsed = 100.0;  // the source need not start at zero
    engine::RunningClock clock({2026, 12, 31, 23, 59, 58}, [&] { return elapsed; });
    EXPECT_EQ(clock.Now().StampText(), "2026/12/31 23:59:58");
    elapsed += 1.9;  // whole seconds only
    EXPECT_EQ(clock.Now().StampText(), "2026/12/31 23:59:59");
    elapsed += 0.2;  // over midnight and the year
    EXPECT_EQ(clock.Now().StampText(), "2027/01/01 00:00:00");
    clock.Set({2024, 2, 28, 12, 0, 0});
    elapsed += 86400;  // a leap day
    EXPECT_EQ(clock.Now().DayText(), "2024/02/29");
}
