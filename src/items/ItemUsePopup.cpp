/*
 * Asks whether to use an item and carries out the answer through a callback. Initialize stores the
 * sounds and the message's place, SetProperty prepares the popup for one item, and the yes and no
 * handlers play a sound and hide it.
 */
#include "items/ItemUsePopup.h"

#include "app/SoundManager.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

void ItemUsePopup::Initialize(ClipPtr useSE, ClipPtr cancel) {
    useItemSE = std::move(useSE);
    cancelSE = std::move(cancel);
    // Saved before a picture changes the rectangle, so later messages are centred on the layout's
    // own place.
    if (engine::Image* m = itemEffectMessage) messageRect_ = m->GetNode().rect;
    initialized_ = true;
}

ItemData::ItemType ItemUsePopup::BaseType(ItemData::ItemType type) {
    using T = ItemData::ItemType;
    switch (type) {
    case T::DecreaseDifficultyPlus: return T::DecreaseDifficulty;
    case T::DecreaseChoicesPlus: return T::DecreaseChoices;
    case T::SlowTimeSpeedPlus: return T::SlowTimeSpeed;
    default: return type;
    }
}

void ItemUsePopup::SetProperty(ItemData::ItemType type, UseFn onUse) {
    if (engine::Image* icon = iconImage)
        if (ItemData* items = ItemData::Instance(App())) icon->SetSprite(items->GetIcon(type));
    SetItemEffectMessage(type);
    onUseItem = std::move(onUse);
}

void ItemUsePopup::SetItemEffectMessage(ItemData::ItemType type) {
    engine::Image* message = itemEffectMessage;
    if (!message) return;
    // The starting choice also serves DecreaseDifficulty and unknown types, which fall to the
    // default case.
    const TexturePtr* picture = &decreaseDifficultyMessage;
    switch (BaseType(type)) {
    case ItemData::ItemType::DecreaseChoices: picture = &decreaseChoicesMessage; break;
    case ItemData::ItemType::SlowTimeSpeed: picture = &slowTimeSpeedMessage; break;
    default: break;
    }
    message->SetSprite(*picture);
    if (!*picture) return;
    // Without Initialize the current rectangle is used; centring keeps its middle, so repeated
    // calls do not drift.
    if (!initialized_) messageRect_ = message->GetNode().rect;
    // The picture's own size, centred where the layout placed the message.
    engine::Rect& r = message->GetNode().rect;
    r.w = static_cast<float>((*picture)->Width());
    r.h = static_cast<float>((*picture)->Height());
    // For a place at x 100 and 400 wide, a picture 300 wide goes to x 150.
    r.x = messageRect_.x + (messageRect_.w - r.w) * 0.5f;
    r.y = messageRect_.y + (messageRect_.h - r.h) * 0.5f;
}

void ItemUsePopup::OpenPopUp() { GetNode().SetActive(true); }

void ItemUsePopup::OnClickYesButton() {
    // Run first because its result picks the sound. A missing callback counts as not used, and the
    // popup closes either way.
    const bool used = onUseItem ? onUseItem() : false;
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(used ? useItemSE : cancelSE);
    ClosePopup();
}

void ItemUsePopup::OnClickNoButton() {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(cancelSE);
    ClosePopup();
}

void ItemUsePopup::ClosePopup() { GetNode().SetActive(false); }

}  // namespace zanbel
