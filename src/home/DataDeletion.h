#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
class PersistentStore;
}  // namespace engine

namespace zanbel {

// What the deletion window's three choices remove from the store. Each
// deletion puts the first-start values of what it removed back, so the game
// carries on as for a new player in that part; the cloud copy is not touched.
namespace DataDeletion {

enum class Kind { None = 0, Achievements = 1, PointsAndCorrectCount = 2, All = 3 };

// Removes the keys of `kind` and writes their first-start values again.
// `versionText` is the application's (for "Version" after a whole reset);
// `maxGaugeValue` the achievements' full gauge. Does not save.
void Apply(engine::PersistentStore& store, Kind kind, const std::string& versionText, float maxGaugeValue);

// The keys an achievement reset removes: the counters and flags, the
// progress values and every illustration state.
bool IsAchievementKey(const std::string& key);

// The deletion on a running game: Apply, then the managers re-read what
// they keep from the store, the store is saved as a save that replaces
// data, and `afterReset` (the screen's own refresh) runs. True only when
// the save succeeded.
// A whole reset (All) that saved also removes the share files (below).
bool Run(engine::Application& app, Kind kind, const std::function<void()>& afterReset = {});

// Removes the files sharing left in the data folder: the shares in the
// outbox and the captured screenshot. Nothing else there is touched.
void DeleteShareFiles(engine::Application& app);

}  // namespace DataDeletion
}  // namespace zanbel
