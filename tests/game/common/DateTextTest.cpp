/*
 * Checks that dates and timestamps are written at a fixed width, and that a written timestamp
 * reads back as the same time.
 */
#include <gtest/gtest.h>

#include "common/DateText.h"

using zanbel::DateText;
using engine::DateTime;

TEST(DateText, BothFormsAreFixedWidthWithLeadingZeros) {
    // Parts out of range are clamped one by one, not carried over: 12345/13/00 becomes 9999/12/01,
    // and 24:60:-1 becomes 23:59:00. A negative year becomes 0000.
    struct Case {
        DateTime at;
        const char* day;
        const char* stamp;
    } cases[] = {
        {{2026, 1, 2, 3, 4, 5}, "2026/01/02", "2026/01/02 03:04:05"},
        {{2025, 12, 31, 23, 59, 59}, "2025/12/31", "2025/12/31 23:59:59"},
        {{987, 7, 9, 0, 0, 0}, "0987/07/09", "0987/07/09 00:00:00"},
        {{12345, 13, 0, 24, 60, -1}, "9999/12/01", "9999/12/01 23:59:00"},
        {{-5, 2, 29, 12, 0, 0}, "0000/02/29", "0000/02/29 12:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateText::Day(c.at), c.day);
        const std::string stamp = DateText::Stamp(c.at);
        EXPECT_EQ(stamp, c.stamp);
        EXPECT_EQ(stamp.size(), DateText::StampLength);
    }
    engine::ManualClock clock({2026, 3, 8, 7, 6, 5});
    EXPECT_EQ(DateText::Today(clock), "2026/03/08");
    EXPECT_EQ(DateText::Now(clock), "2026/03/08 07:06:05");
    // The round trip must lose nothing down to the second.
    EXPECT_EQ(DateText::ParseStamp(DateText::Now(clock)), clock.Now());
    // Only the slash form is a day. Dashes give no value.
    EXPECT_EQ(DateText::ParseDay("2026-03-08"), std::nullopt);
}
