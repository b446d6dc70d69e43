#include "result/AchievementDate.h"

#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel {

using Key = AchievementSaveDataKey;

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
            store_.SetInt(Key::DayPlayCount, store_.GetInt(Key::DayPlayCount) + 1);
            store_.SetInt(Key::ContinuousPlayCount, d == 1 ? store_.GetInt(Key::ContinuousPlayCount) + 1 : 1);
            store_.SetString(Key::AchievementDate, nowDate_.DayText());
            return;
        }
    }
    if (store_.GetInt(Key::DayPlayCount) == 0) store_.SetInt(Key::DayPlayCount, 1);
}

}  // namespace zanbel
