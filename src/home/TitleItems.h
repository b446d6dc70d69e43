#pragma once
#include <functional>
#include <memory>

#include "engine/core/Flow.h"
#include "items/ItemData.h"

namespace engine {
class AudioClip;
class Component;
}  // namespace engine

namespace zanbel {

struct HomeManagers;
struct TitleView;

// The home screen's items: the icons of the items taken into the next play,
// the prize wheel's button for the day, and the item a share earns (one a
// day, shown once the record window closes). The controller holds it.
class TitleItems {
public:
    static constexpr float kItemGetDelay = 0.5f;  // the controller's itemGetDelay

    // The prize wheel button's state: "Disabled" once the day's premium
    // prize is taken, "Weekend" (the second spin) on Friday to Sunday
    // (dayOfWeek 5, 6, 0), "Highlighted" otherwise.
    static const char* RouletteButtonState(bool premiumTakenToday, int dayOfWeek);

    // `afterRecordCloses` runs an action once the record window next closes.
    TitleItems(engine::Component& host, TitleView& view, const HomeManagers& managers,
               std::function<void(std::function<void()>)> afterRecordCloses);
    void SetItemSound(std::shared_ptr<engine::AudioClip> useskill) { useskill_ = std::move(useskill); }
    // Listens to the item-gain popup's close button.
    void Listen();

    void SetRouletteButton();
    void DayOfWeekDebug(int dayOfWeek);
    void SetActiveItemIcons();
    void OnClickSNSShare();
    engine::Flow<> StartOpenItemGetPopup(ItemData::ItemType type);

private:
    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    std::function<void(std::function<void()>)> afterRecordCloses_;
    std::shared_ptr<engine::AudioClip> useskill_;
};

}  // namespace zanbel
