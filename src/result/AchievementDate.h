#pragma once
#include "engine/core/Clock.h"

namespace engine {
class Application;
class PersistentStore;
}  // namespace engine

namespace zanbel {

// Counts the days with a finished play. Made together with the play engine's
// controller, it keeps the local date and time of that moment (nowDate), so
// a play that runs past midnight counts for the day it started.
class AchievementDate {
public:
    explicit AchievementDate(engine::Application& app);
    AchievementDate(engine::PersistentStore& store, const engine::DateTime& nowDate);

    const engine::DateTime& NowDate() const { return nowDate_; }

    // "DayPlayCount" + 1 for a new day, "ContinuousPlayCount" + 1 for the day
    // after the last play day and back to 1 after a gap; nothing for the same
    // day or when the clock went back. A stored day that is not a valid
    // "yyyy/MM/dd" counts as never played. Does not save the store.
    void CheckPlayDate();

private:
    engine::PersistentStore& store_;
    engine::DateTime nowDate_;
};

}  // namespace zanbel
