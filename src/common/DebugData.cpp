/*
 * Holds the debug switches and passes two debug events on to registered callbacks. Each listener
 * is kept with a weak life token of its owner; the two notifying methods first drop the entries
 * whose owner is gone, then walk a copy of the list and return how many they called.
 */
#include "common/DebugData.h"

#include <algorithm>

#include "engine/scene/Application.h"

namespace zanbel {

// Resets the switches only: listeners stay registered, the stopwatch runs on, and no listener is
// told that the pretended weekday ended.
void DebugData::InitializeFlags() {
    FixedQuizFlag = false;
    FixedQuizNumFlag = false;
    FixedQuizNum = -1;
    InAscendingOrderOfIDFlag = false;
    InDescendingOrderOfIDFlag = false;
    OnlyImageQuizFlag = false;
    OnlyMultiAnswerQuizFlag = false;
    ZanbelChanceEveryTimeFlag = false;
    ClearInstantlyFlag = false;
    IsSingedInFlag = false;
    DebugRegistRanking = false;
    WeekdayOverride = -1;
}

void DebugData::StartTimer() { timerStart_ = App().GetTime().time; }

double DebugData::GetElapsedTime() const { return App().GetTime().time - timerStart_; }

void DebugData::AddWeekdayListener(const engine::LifeTokenOwner& owner, std::string sceneName,
                                   WeekdayListener listener) {
    if (listener) weekdayListeners_.push_back({owner.LifeToken(), std::move(sceneName), std::move(listener)});
}

void DebugData::AddCloudDeletedListener(const engine::LifeTokenOwner& owner, std::function<void()> listener) {
    if (listener) cloudDeletedListeners_.push_back({owner.LifeToken(), std::move(listener)});
}

bool DebugData::SceneLoaded(const std::string& name) const {
    if (!HasApp()) return false;
    for (engine::Scene* scene : App().Scenes().LoadedScenes())
        if (scene->Name() == name && scene->IsLoaded()) return true;
    return false;
}

// A weekday of 7 or -1 returns 0 and leaves the earlier override in place, so this method cannot
// clear it; InitializeFlags does.
int DebugData::SetWeekday(int weekday) {
    if (weekday < 0 || weekday > 6) return 0;
    WeekdayOverride = weekday;
    std::erase_if(weekdayListeners_, [](const Weekday& l) { return l.owner.expired(); });
    // A listener may register another one or unload its scene: call a copy.
    const std::vector<Weekday> listeners = weekdayListeners_;
    int told = 0;
    for (const Weekday& l : listeners) {
        // Checked again for each entry, since a listener called earlier in this loop may have
        // destroyed this owner or unloaded its scene.
        if (l.owner.expired() || !SceneLoaded(l.scene)) continue;
        l.call(weekday);
        ++told;
    }
    return told;
}

int DebugData::NotifyCloudDeleted() {
    std::erase_if(cloudDeletedListeners_, [](const CloudDeleted& l) { return l.owner.expired(); });
    const std::vector<CloudDeleted> listeners = cloudDeletedListeners_;
    int told = 0;
    for (const CloudDeleted& l : listeners) {
        if (l.owner.expired()) continue;
        l.call();
        ++told;
    }
    return told;
}

}  // namespace zanbel
