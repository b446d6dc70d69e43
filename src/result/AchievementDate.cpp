#include "result/AchievementDate.h"

#include <cstdint>
#include <limits>

#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel {

using Key = AchievementSaveDataKey;

namespace {

// A count restored from a backup may already be at the top of the range; it
// stays there instead of wrapping round.
std::int32_t PlusOne(std::int32_t v) {
    return v == std::numeric_limits<std::int32_t>::max() ? v : v + 1;
}

}  // namespace

AchievementDate::AchievementDate(engine::Application& app) : AchievementDate(app.Store(), app.GetClock().Now()) {}

AchievementDate::AchievementDate(engine::PersistentStore& store, const engine::DateTime& nowDate)
    : store_(store), nowDate_(nowDate) {}

void AchievementDate::CheckPlayDate() {
    const auto stored = engine::DateTime::ParseDay(store_.GetString(Key::AchievementDate));
    if (!stored) {
        store_.SetString(Key::AchievementDate, nowDate_.DayText());
    } else {
        // Whole days from the stored day's midnight to now, truncated toward zero.
        const long long seconds = (nowDate_.DayNumber() - stored->DayNumber()) * 86400LL + nowDate_.hour * 3600LL +
                                  nowDate_.minute * 60LL + nowDate_.second;
        const long long d = seconds / 86400;
        if (d < 0) return;  // the clock went back
        if (d >= 1) {
            store_.SetInt(Key::DayPlayCount, PlusOne(store_.GetInt(Key::DayPlayCount)));
            store_.SetInt(Key::ContinuousPlayCount, d == 1 ? PlusOne(store_.GetInt(Key::ContinuousPlayCount)) : 1);
            store_.SetString(Key::AchievementDate, nowDate_.DayText());
            return;
        }
    }
    if (store_.GetInt(Key::DayPlayCount) == 0) store_.SetInt(Key::DayPlayCount, 1);
}

}  // namespace zanbel
