/*
 * Checks the record of the day an item was last obtained, which is kept as "yyyy/MM/dd" text under
 * one store key per type. Tests fix the clock through GameTestWorld, put text straight into its
 * store or let ItemGetDate write it, and then ask IsItemGetToday. The answer depends on calendar
 * days, not on elapsed hours.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../GameTestWorld.h"
#include "items/ItemGetDate.h"

namespace zanbel::testing {
namespace {

using Type = ItemGetDate::Type;

TEST(ItemGetDate, KeysOfTheThreeTypes) {
    EXPECT_EQ(ItemGetDate::GetDateKey(Type::MovieButton), "ItemGetDateByMovieButton");
    EXPECT_EQ(ItemGetDate::GetDateKey(Type::SNSShare), "ItemGetDateBySNSShare");
    EXPECT_EQ(ItemGetDate::GetDateKey(Type::Premium), "ItemGetDateByPremium");
    // The cast makes a value that is none of the three types, and the lookup has to answer it with
    // an empty key.
    EXPECT_EQ(ItemGetDate::GetDateKey(static_cast<Type>(3)), "");
}

TEST(ItemGetDate, WhetherTheRecordedDayCountsAsToday) {
    struct Case {
        std::optional<std::string> stored;  // none: key absent
        bool today;
    };
    // Now is 2026/03/10 00:30.
    const Case cases[] = {
        {std::nullopt, false},       {"", false},
        {"2026/03/10", true},        {"2026/03/09", false},   // yesterday, only 24.5 hours ago
        {"2026/03/11", true},        {"2027/01/01", true},    // after today: the clock was set back
        {"2025/03/10", false},       {"2026/3/10", false},    // not "yyyy/MM/dd": never
        {"garbage", false},          {"2026/03/32", false},
    };
    for (Type type : {Type::MovieButton, Type::SNSShare, Type::Premium}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ItemGetDate::GetDateKey(type)) + " " + c.stored.value_or("(absent)"));
            // A fresh world per case keeps one case's stored day out of the next, which the
            // absent-key case depends on.
            GameTestWorld world({.now = {2026, 3, 10, 0, 30, 0}});
            if (c.stored) world.Store().SetString(ItemGetDate::GetDateKey(type), *c.stored);
            EXPECT_EQ(ItemGetDate(world.App()).IsItemGetToday(type), c.today);
        }
    }
    GameTestWorld world;
    world.Store().SetInt("ItemGetDateByPremium", 20260101);  // another type reads as never
    EXPECT_FALSE(ItemGetDate(world.App()).IsItemGetToday(Type::Premium));
}

TEST(ItemGetDate, RecordingTodayWritesOnlyItsTypeAndFlushes) {
    GameTestWorld world({.now = {2026, 3, 10, 23, 59, 59}});
    ItemGetDate dates(world.App());
    dates.UpdateItemGetDate(Type::Premium);
    EXPECT_EQ(world.Store().GetString("ItemGetDateByPremium"), "2026/03/10");
    EXPECT_FALSE(world.Store().HasKey("ItemGetDateByMovieButton"));
    // One commit after a single update shows that the day is flushed by the call itself, without a
    // save by the caller.
    EXPECT_EQ(world.Store().commits, 1);
    EXPECT_TRUE(dates.IsItemGetToday(Type::Premium));
    EXPECT_FALSE(dates.IsItemGetToday(Type::MovieButton));
    // From 23:59:59 one second leads to 2026/03/11 00:00:00, so the stored 2026/03/10 now lies
    // before today.
    world.Clock().AdvanceSeconds(1);  // midnight
    EXPECT_FALSE(dates.IsItemGetToday(Type::Premium));
}

}  // namespace
}  // namespace zanbel::testing
