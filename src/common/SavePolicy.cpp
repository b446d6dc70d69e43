/*
 * Commits the store at named moments of the game, with the kind of save each moment calls for. A
 * caller names a SavePoint; SaveAt finds its row in a constant table, passes the row's kind to the
 * store and reports a fault under the row's name when the store refuses. The table is indexed by
 * the enumeration's value, and a compile-time check keeps the two in step.
 */
#include "common/SavePolicy.h"

#include <array>
#include <string>

#include "engine/scene/Application.h"

namespace zanbel {
namespace {

using Kind = engine::PersistentStore::SaveKind;

// The kind is the part that steers the save: the two Play rows use EndsPlay, CloudRestored and
// DataDeleted use ReplacesData, the rest are Ordinary. The closing text gives the reason for the
// row and has no effect on SaveAt. A new point needs its row at the position of its enumerator and
// the size raised.
constexpr std::array<SavePointRow, 21> kRows{{
    {SavePoint::PlayEnded, "PlayEnded", Kind::EndsPlay,
     "a finished play is the player's work: killed after this, the game keeps it"},
    {SavePoint::PlayRetired, "PlayRetired", Kind::EndsPlay,
     "a retire or quit keeps what the play already counted (items taken, play day)"},
    {SavePoint::ResultLeft, "ResultLeft", Kind::Ordinary,
     "item expiry and the result visit's counters commit together, once"},
    {SavePoint::AchievementChanged, "AchievementChanged", Kind::Ordinary,
     "a value that reached its threshold must not be counted again after a restart"},
    {SavePoint::AchievementRankStep, "AchievementRankStep", Kind::Ordinary,
     "the rank and its fresh values change together, or not at all"},
    {SavePoint::IllustrationUnlocked, "IllustrationUnlocked", Kind::Ordinary,
     "an uncovered picture stays uncovered"},
    {SavePoint::ItemUsed, "ItemUsed", Kind::Ordinary,
     "an item taken into a play is gone even if the play is killed"},
    {SavePoint::ItemGetDateChanged, "ItemGetDateChanged", Kind::Ordinary,
     "a day's item is handed out once"},
    {SavePoint::PrizeWheelStopped, "PrizeWheelStopped", Kind::Ordinary,
     "the spin's day and its prize never part: one commit for both"},
    {SavePoint::TitleChosen, "TitleChosen", Kind::Ordinary, "the chosen title is shown at the next start"},
    {SavePoint::SettingsClosed, "SettingsClosed", Kind::Ordinary,
     "settings change in memory while the window is open and commit once when it closes"},
    {SavePoint::FirstStart, "FirstStart", Kind::Ordinary, "the first start's set-up runs once"},
    {SavePoint::CloudBackupMade, "CloudBackupMade", Kind::Ordinary,
     "the backup's date and caption match the copy the server holds"},
    {SavePoint::CloudRestored, "CloudRestored", Kind::ReplacesData,
     "a restored copy replaces the local progress; the kept copy follows it"},
    {SavePoint::CloudOfferMade, "CloudOfferMade", Kind::Ordinary,
     "the restore offer is made once, even when the run ends now"},
    {SavePoint::DataDeleted, "DataDeleted", Kind::ReplacesData,
     "a delete is final; the kept copy must not bring the progress back"},
    {SavePoint::RatingAsked, "RatingAsked", Kind::Ordinary, "the rating request is not asked again"},
    {SavePoint::CreditsOpened, "CreditsOpened", Kind::Ordinary, "the credits achievement is counted once"},
    {SavePoint::DebugEdit, "DebugEdit", Kind::Ordinary, "a debug edit takes effect as if the game had done it"},
    {SavePoint::ScriptEdit, "ScriptEdit", Kind::Ordinary, "a scripted run's edit is on disk before the next step"},
    {SavePoint::GameQuit, "GameQuit", Kind::Ordinary, "whatever is still pending when the game exits"},
}};

constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].point) != i) return false;
    // The loop alone would accept a table that stops early. With 21 rows GameQuit must have the
    // value 20, and it has to stay the last enumerator: a new point goes before it.
    return static_cast<std::size_t>(SavePoint::GameQuit) + 1 == kRows.size();
}
static_assert(InEnumerationOrder(), "one row per save point, in the enumeration's order");

}  // namespace

std::span<const SavePointRow> SavePoints() { return kRows; }

// The index is not checked, so point must be one of the enumerators; the row lives as long as the
// program.
const SavePointRow& SavePointInfo(SavePoint point) { return kRows[static_cast<std::size_t>(point)]; }

bool SaveAt(engine::Application& app, SavePoint point) {
    const SavePointRow& row = SavePointInfo(point);
    if (app.Store().Save(row.kind)) return true;
    // The refusal is reported, not retried: the caller gets false and decides what follows.
    app.ReportFault("store save refused at " + std::string(row.name));
    return false;
}

}  // namespace zanbel
