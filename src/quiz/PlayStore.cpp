/*
 * Translates between the play model's values and the keys of the persistent store. ReadSetup
 * gathers the items and thresholds a play starts with, Raise adds to single counters, and
 * ReadTotals and WriteTotals bracket the model's own sum: the caller reads, lets the model count,
 * then writes the update back.
 */
#include "quiz/PlayStore.h"

#include <algorithm>
#include <string_view>

#include "common/SaveDataKey.h"
#include "engine/storage/PersistentStore.h"
#include "items/ItemData.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementDate.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel::playstore {
namespace {

// Maps a counter to its store key. The switch has no default, so a compiler that checks enum
// switches can point out a counter added without a key.
std::string_view KeyOf(PlayModel::Counter c) {
    using C = PlayModel::Counter;
    using A = AchievementSaveDataKey;
    switch (c) {
        case C::ContinuousCorrectAnswerCount: return A::ContinuousCorrectAnswerCount;
        case C::ImageQuizCorrect: return A::ImageQuizCorrect;
        case C::ZanbelChanceCorrectCount: return A::ZanbelChanceCorrectCount;
        case C::MultiAnswerQuizCorrectCount: return A::MultiAnswerQuizCorrectCount;
        case C::CorrectAnswerTime: return A::CorrectAnswerTime;
        case C::RevengeCount: return A::RevengeCount;
        case C::NotContinueClear: return A::NotContinueClear;
        case C::TotalClear: return SaveDataKey::TotalClear;
        case C::PerfectCount: return A::PerfectCount;
    }
    return {};
}

}  // namespace

PlayModel::Setup ReadSetup(const engine::PersistentStore& store, const ItemData& items,
                           AchievementDataManager* achievements) {
    PlayModel::Setup setup;
    const auto active = items.GetActiveItemList();
    auto inForce = [&active](ItemData::ItemType t) { return std::find(active.begin(), active.end(), t) != active.end(); };
    using IT = ItemData::ItemType;
    // The order is positional: the three base items first, then their Plus forms in the same
    // order.
    setup.items = {inForce(IT::DecreaseDifficulty),     inForce(IT::DecreaseChoices),     inForce(IT::SlowTimeSpeed),
                   inForce(IT::DecreaseDifficultyPlus), inForce(IT::DecreaseChoicesPlus), inForce(IT::SlowTimeSpeedPlus)};
    setup.slowedTimeScale = items.SlowedTimeScale();
    setup.slowedTimeScalePlus = items.SlowedTimeScalePlus();
    if (!achievements) return setup;
    // The stored number selects what ReadInformation loads, so this call has to come before
    // information is copied below.
    achievements->ReadInformation(store.GetInt(AchievementSaveDataKey::AchievementMaxNumber));
    const AchievementDataManager::Information& info = achievements->information;
    setup.thresholds = {info.continuesClearNumber, info.answerTime, info.onePlayLimit};
    return setup;
}

void Raise(engine::PersistentStore& store, const PlayModel::Counters& counters) {
    for (PlayModel::Counter c : counters) {
        const std::string_view key = KeyOf(c);
        // Read, add one, write back: a stored 4 becomes 5, and a counter listed twice in one batch
        // becomes 6.
        store.SetInt(key, store.GetInt(key) + 1);
    }
}

PlayModel::Totals ReadTotals(const engine::PersistentStore& store) {
    // Filled by position, so the order here must follow the fields of Totals.
    return {store.GetInt(SaveDataKey::TotalCorrectAnswer), store.GetInt(SaveDataKey::TotalScore),
            store.GetInt(AchievementSaveDataKey::OnePlayScore), store.GetInt(AchievementSaveDataKey::TotalPlayCount)};
}

void WriteTotals(engine::PersistentStore& store, const PlayModel::TotalsUpdate& update,
                 const engine::DateTime& playStartedAt) {
    store.SetInt(SaveDataKey::TotalCorrectAnswer, update.totals.totalCorrectAnswer);
    store.SetInt(SaveDataKey::TotalScore, update.totals.totalScore);
    // The one-play score is written only when the model reports a change; otherwise the stored
    // value stays as it is.
    if (update.onePlayChanged) store.SetInt(AchievementSaveDataKey::OnePlayScore, update.totals.onePlayScore);
    // Guards the play count and its day together, so writing the totals again for a play already
    // counted does not add a second one.
    if (update.firstCount) {
        store.SetInt(AchievementSaveDataKey::TotalPlayCount, update.totals.totalPlayCount);
        AchievementDate(store, playStartedAt).CheckPlayDate();
    }
}

}  // namespace zanbel::playstore
