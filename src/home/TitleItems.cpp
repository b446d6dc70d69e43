/*
 * Shows the state of the player's items on the home screen and hands out the item earned by a
 * share. The wheel button and the item icons are worked out from the clock, the stored dates and
 * the item list whenever they are asked for. A share tap grants the item and marks the day at
 * once, while the popup that tells of it is queued through afterRecordCloses_ and later runs as a
 * flow on the host.
 */
#include "home/TitleItems.h"

#include <memory>

#include "app/SoundManager.h"
#include "common/DebugData.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "home/HomeManagers.h"
#include "home/TitleView.h"
#include "items/ItemGetDate.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "app/NumberImage.h"

namespace zanbel {

// A taken prize outweighs the day: (true, 6) gives Disabled, (false, 6) Weekend and (false, 3)
// Highlighted. The word goes straight to Animator::Play, so it has to match an animation of the
// button.
const char* TitleItems::RouletteButtonState(bool premiumTakenToday, int dayOfWeek) {
    if (premiumTakenToday) return "Disabled";
    // Friday, Saturday and Sunday offer the second spin.
    const bool weekend = dayOfWeek == 5 || dayOfWeek == 6 || dayOfWeek == 0;
    return weekend ? "Weekend" : "Highlighted";
}

TitleItems::TitleItems(engine::Component& host, TitleView& view, const HomeManagers& managers,
                       std::function<void(std::function<void()>)> afterRecordCloses)
    : host_(host), view_(view), m_(managers), afterRecordCloses_(std::move(afterRecordCloses)) {}

void TitleItems::SetRouletteButton() {
    const DebugData& debug = *m_.debug;
    // Day 0 is Sunday, so only a negative override means that the clock decides.
    DayOfWeekDebug(debug.WeekdayOverride >= 0 ? debug.WeekdayOverride : host_.App().GetClock().Now().Weekday());
}

void TitleItems::DayOfWeekDebug(int dayOfWeek) {
    engine::Animator* animator = view_.rouletteAnimator;
    ItemGetDate dates(host_.App());
    if (dates.IsItemGetToday(ItemGetDate::Type::Premium)) return animator->Play(RouletteButtonState(true, dayOfWeek));
    animator->Play(RouletteButtonState(false, dayOfWeek));
}

void TitleItems::SetActiveItemIcons() {
    // The icons all go dark first, so a second call also clears the icon of an item that has left
    // the list.
    for (std::size_t i = 0; i < view_.itemIcons.size(); ++i)
        if (engine::Node* icon = view_.itemIcons[i]) icon->SetActive(false);
    ItemData* items = m_.items;
    if (!items->decreaseDifficultyIcon) items->LoadIcons(host_.App().Res());
    // The order follows the item type's number: type 1 shows decreaseChoicesIcon on itemIcons[1].
    const std::shared_ptr<engine::Texture> pictures[3] = {items->decreaseDifficultyIcon, items->decreaseChoicesIcon,
                                                          items->slowTimeSpeedIcon};
    for (ItemData::ItemType type : items->GetActiveItemList()) {
        const int index = static_cast<int>(type);
        // The stronger kinds have no icon here.
        if (index < 0 || index > 2 || static_cast<std::size_t>(index) >= view_.itemIcons.size()) continue;
        engine::Node* icon = view_.itemIcons[static_cast<std::size_t>(index)];
        if (!icon) continue;
        icon->SetActive(true);
        if (engine::Node* picture = icon->Child("Picture"))
            if (auto* img = picture->GetComponent<engine::Image>()) img->sprite = pictures[index];
    }
}

void TitleItems::OnClickSNSShare() {
    engine::Application& app = host_.App();
    ItemGetDate dates(app);
    if (dates.IsItemGetToday(ItemGetDate::Type::SNSShare)) return;
    // Item and date are both recorded before the popup is queued, so a second tap is refused even
    // while the popup still waits.
    const ItemData::ItemType type = m_.items->IncreasePocessingItemByRandom();
    dates.UpdateItemGetDate(ItemGetDate::Type::SNSShare);
    // The popup waits for the record window to close.
    afterRecordCloses_([this, type] { host_.StartFlow(StartOpenItemGetPopup(type)); });
}

engine::Flow<> TitleItems::StartOpenItemGetPopup(ItemData::ItemType type) {
    co_await engine::Wait::Seconds(kItemGetDelay);
    m_.sound->PlaySESound(useskill_);
    view_.itemGetPopup->SetIcon(type);
    if (NumberImage* number = view_.itemGetPopup->_numberRemaining) number->SetNumber(1);  // the popup's own part
    view_.itemGetPopup->OpenPopUp();
    view_.itemWindow->SetItemProperty();
}

void TitleItems::Listen() {
    TitleView::OnClick(view_.itemGetClose, [this] {
        view_.itemGetPopup->ClosePopup(true);
    });
}

}  // namespace zanbel
