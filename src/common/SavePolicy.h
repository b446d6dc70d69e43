#pragma once
#include <span>
#include <string_view>

#include "engine/storage/PersistentStore.h"

namespace engine {
class Application;
}

namespace zanbel {

// Every point at which the game commits its store. Changes live in memory
// until one of these; a controller asks for a save by naming its point, and
// nothing else calls PersistentStore::Save. The table in SavePolicy.cpp says
// why each point saves; the engine README repeats it for the reader.
enum class SavePoint {
    PlayEnded,             // a clear or a time-up: totals, seen record, play record
    PlayRetired,           // a retire or quit: what the play already wrote
    ResultLeft,            // leaving the result screen: items expire, the visit's counters
    AchievementChanged,    // an achievement value, a rank step or a share counted
    AchievementRankStep,   // the next rank opened from the gallery, or its clamp
    IllustrationUnlocked,  // a gallery picture uncovered
    ItemUsed,              // an item taken into a play
    ItemGetDateChanged,    // the day an item was last handed out
    PrizeWheelStopped,     // the wheel's day and its prize, in one commit
    TitleChosen,           // the title picked on the home screen
    SettingsClosed,        // volumes and the text size
    FirstStart,            // the first start's set-up keys
    CloudBackupMade,       // the backup's date and caption
    CloudRestored,         // a restored copy replaces the local progress
    CloudOfferMade,        // the restore offer is made once
    DataDeleted,           // the player's delete of their progress
    RatingAsked,           // the rating request's flags
    CreditsOpened,         // the credits achievement
    DebugEdit,             // a debug menu edit
    ScriptEdit,            // a scripted run's store edit
    GameQuit,              // the last commit before the game exits
};

struct SavePointRow {
    SavePoint point;
    std::string_view name;
    engine::PersistentStore::SaveKind kind;
    std::string_view why;
};

// The table, one row per point, in the enumeration's order.
std::span<const SavePointRow> SavePoints();
const SavePointRow& SavePointInfo(SavePoint point);

// Commits the store at this point. A refused commit keeps the changes pending
// (the next save tries again), leaves the store's notice for the player, and
// is reported as a fault naming the point; returns whether it committed.
bool SaveAt(engine::Application& app, SavePoint point);

}  // namespace zanbel
