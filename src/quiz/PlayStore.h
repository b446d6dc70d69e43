#pragma once
#include "engine/core/Clock.h"
#include "quiz/model/PlayModel.h"

namespace engine {
class PersistentStore;
}

namespace zanbel {

class AchievementDataManager;
class ItemData;

// Where the play's counters and totals live in the store. The play model
// says what to add; these read the values in and write them out (without
// saving: the play saves through the save policy).
namespace playstore {

// The items in force and the rank's thresholds, as the play starts (the
// thresholds stay 0 without the achievement manager).
PlayModel::Setup ReadSetup(const engine::PersistentStore& store, const ItemData& items,
                           AchievementDataManager* achievements);
void Raise(engine::PersistentStore& store, const PlayModel::Counters& counters);
PlayModel::Totals ReadTotals(const engine::PersistentStore& store);
// Writes the totals; a play counted for the first time counts its day
// (the day the play started, wherever it ends).
void WriteTotals(engine::PersistentStore& store, const PlayModel::TotalsUpdate& update,
                 const engine::DateTime& playStartedAt);

}  // namespace playstore
}  // namespace zanbel
