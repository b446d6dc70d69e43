#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/SingletonManager.h"
#include "engine/core/Time.h"

namespace zanbel {

// The developer's test switches, read by the bank, the play, the result and
// the leaderboard manager. They live in memory only and are all off at every
// start; the developer menu sets them.
//
// Two seams reach screens that are not loaded with the menu:
//
// - Pretended weekday. The menu's weekday buttons call SetWeekday(0..6,
//   0 = Sunday). WeekdayOverride keeps the last one (-1: none) for a screen
//   that sets itself up later, and every listener registered with
//   AddWeekdayListener is called at once when its scene is loaded and has
//   finished loading. The home screen registers for "Title" (redrawing its
//   roulette button) and the roulette for "Roulette" (setting the wheel up
//   as on that weekday), each when it starts:
//
//       if (auto* debug = DebugData::Instance(App()))
//           debug->AddWeekdayListener(*this, SceneNames::Title, [this](int weekday) { ... });
//
// - Deleted cloud copy. After the menu deletes the cloud saved game it calls
//   every listener of AddCloudDeletedListener; the cloud manager registers
//   one that clears its preview record (existData false, numbers 0, texts
//   empty), so no screen goes on showing the copy that is gone.
//
// A listener lives as long as its owner (a component): once the owner is
// destroyed it is dropped and never called.
class DebugData : public SingletonManager<DebugData> {
public:
    bool FixedQuizFlag = false;
    bool FixedQuizNumFlag = false;
    int FixedQuizNum = -1;
    bool InAscendingOrderOfIDFlag = false;
    bool InDescendingOrderOfIDFlag = false;
    bool OnlyImageQuizFlag = false;
    bool OnlyMultiAnswerQuizFlag = false;
    bool ZanbelChanceEveryTimeFlag = false;
    bool ClearInstantlyFlag = false;
    bool IsSingedInFlag = false;
    bool DebugRegistRanking = false;
    // The weekday the menu pretends (0 = Sunday ... 6 = Saturday); -1 for none.
    int WeekdayOverride = -1;

    // Every switch off, no pretended weekday.
    void InitializeFlags();

    // A stopwatch on game time.
    void StartTimer();
    double GetElapsedTime() const;

    using WeekdayListener = std::function<void(int weekday)>;
    void AddWeekdayListener(const engine::LifeTokenOwner& owner, std::string sceneName, WeekdayListener listener);
    // Pretends the weekday (outside 0..6: does nothing) and tells the
    // listeners whose scene is loaded. Returns how many were told.
    int SetWeekday(int weekday);

    void AddCloudDeletedListener(const engine::LifeTokenOwner& owner, std::function<void()> listener);
    // The cloud saved game was deleted; returns how many listeners were told.
    int NotifyCloudDeleted();

private:
    struct Weekday {
        std::weak_ptr<const void> owner;
        std::string scene;
        WeekdayListener call;
    };
    struct CloudDeleted {
        std::weak_ptr<const void> owner;
        std::function<void()> call;
    };
    bool SceneLoaded(const std::string& name) const;

    double timerStart_ = 0.0;
    std::vector<Weekday> weekdayListeners_;
    std::vector<CloudDeleted> cloudDeletedListeners_;
};

}  // namespace zanbel
