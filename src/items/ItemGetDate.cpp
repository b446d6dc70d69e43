/*
 * Remembers for each kind of daily item the day it was last taken, as a text in the persistent
 * store, and compares that day with the clock. Both methods go through GetDateKey, so an unknown
 * kind reads as not taken and records nothing.
 */
#include "items/ItemGetDate.h"

#include "engine/core/Clock.h"
#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"

namespace zanbel {

// Setting app_ makes later updates save through SaveAt instead of flushing the store directly.
ItemGetDate::ItemGetDate(engine::Application& app) : ItemGetDate(app.Store(), app.GetClock()) { app_ = &app; }

ItemGetDate::ItemGetDate(engine::PersistentStore& store, const engine::Clock& clock) : store_(store), clock_(clock) {}

std::string_view ItemGetDate::GetDateKey(Type type) {
    switch (type) {
    case Type::MovieButton: return SaveDataKey::ItemGetDateByMovieButton;
    case Type::SNSShare: return SaveDataKey::ItemGetDateBySNSShare;
    case Type::Premium: return SaveDataKey::ItemGetDateByPremium;
    }
    return {};
}

bool ItemGetDate::IsItemGetToday(Type type) const {
    const std::string_view key = GetDateKey(type);
    if (key.empty()) return false;
    const auto day = engine::DateTime::ParseDay(store_.GetString(key));
    if (!day) return false;
    const engine::DateTime now = clock_.Now();
    // Whole days from the recorded day's midnight to now, truncated toward zero.
    const long long seconds =
        (now.DayNumber() - day->DayNumber()) * 86400LL + now.hour * 3600LL + now.minute * 60LL + now.second;
    // Recorded today, 23:59:59 gives 86399 / 86400 = 0, still today; one second later it is 1. A
    // later recorded day gives zero or less.
    return seconds / 86400 <= 0;
}

void ItemGetDate::UpdateItemGetDate(Type type) {
    const std::string_view key = GetDateKey(type);
    if (key.empty()) return;
    store_.SetString(key, clock_.Now().DayText());
    if (app_)
        SaveAt(*app_, SavePoint::ItemGetDateChanged);
    else
        store_.Save();  // a store without a game around it: nobody to tell of a refusal
}

}  // namespace zanbel
