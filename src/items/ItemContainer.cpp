/*
 * Shows one item's counts and use button, and passes a click on to a callback. The drawing of
 * numbers and the use itself are both supplied through Initialize, which must come first for the
 * row to show anything.
 */
#include "items/ItemContainer.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zanbel {

void ItemContainer::Initialize(ItemData::Item* record, SetNumberFn draw, UseFn onUse) {
    item = record;
    setNumber = std::move(draw);
    onUseItem = std::move(onUse);
    Refresh();
}

void ItemContainer::Refresh() {
    SetProperty();
    SetButtonState();
}

void ItemContainer::SetProperty() {
    if (!setNumber || !item) return;
    setNumber(pocessingNumberParent, item->PocessingNumber(), false);
    setNumber(remainingNumberParent, item->RemainingPlayNumber(), true);
}

void ItemContainer::SetButtonState() {
    // A row without an item counts as unusable, so picture and button agree.
    const bool canUse = item && item->IsUsable();
    if (engine::Image* image = useButtonImage) image->SetSprite(canUse ? usable : unusable);
    if (engine::Button* button = useButton) button->SetInteractable(canUse);
}

void ItemContainer::OnClickUseButton() {
    // The callback may change the counts, so both parts are redrawn after it returns.
    if (onUseItem) onUseItem(item);
    SetProperty();
    SetButtonState();
}

}  // namespace zanbel
