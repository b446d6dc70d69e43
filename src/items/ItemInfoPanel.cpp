/*
 * Draws one item's pictures and counts into whichever parts the panel has been given. SetView
 * looks up the pictures by type and switches the number groups on or off.
 */
#include "items/ItemInfoPanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "items/ItemViewSetting.h"
#include "app/NumberImage.h"

namespace zanbel {

namespace {
// A picture at the size it was drawn, keeping the part's centre where the
// layout put it.
void ShowAtOwnSize(engine::Image* image, const std::shared_ptr<engine::Texture>& picture) {
    if (!image) return;
    engine::Rect& r = image->GetNode().rect;
    // The centre is taken before the size changes. A 100 by 100 part at (0, 0) with a 60 by 40
    // picture ends up at (20, 30).
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    image->SetSprite(picture);
    if (!picture) return;
    image->SetNativeSize();
    r.x = cx - r.w * 0.5f;
    r.y = cy - r.h * 0.5f;
}
}  // namespace

void ItemInfoPanel::SetView(ItemData::ItemType itemType, int num, int remaining) {
    const ItemViewSetting::ItemViewInfo* entry = _itemSetting ? _itemSetting->GetSetting(itemType) : nullptr;
    // Without a setting or an entry, the panel keeps what it showed before.
    if (!entry) return;
    ShowAtOwnSize(_imageName, entry->Name);
    ShowAtOwnSize(_imageIcon, _shadowSprite ? entry->IconShadow : entry->Icon);
    ShowAtOwnSize(_imageInformation, entry->Information);
    if (_numbertNum) _numbertNum->SetNumber(num);
    if (engine::Node* group = _layoutItemNumberMoreThanOne) group->SetActive(num > 1);
    if (_numberRemaining) _numberRemaining->SetNumber(remaining);
    if (engine::Image* sector = _imageSector) sector->SetSprite(entry->Sector);
    if (engine::Node* group = _layoutNumberRemaining) group->SetActive(remaining > 0);
    if (engine::Node* group = _layoutNotRemaining) group->SetActive(remaining <= 0);
}

}  // namespace zanbel
