/*
 * Fills and shows the popup for a won item and, on request, runs a timed celebration.
 * OpenItemGetWindow sets the contents before the node becomes active, then plays confetti and
 * sound and stops the confetti after a wait.
 */
#include "items/ItemGetPopup.h"

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Text.h"
#include "app/NumberImage.h"

namespace zanbel {

void ItemGetPopup::SetIcon(ItemData::ItemType type) {
    if (engine::Image* icon = iconImage)
        if (ItemData* items = ItemData::Instance(App())) icon->SetSprite(items->GetIcon(type));
    if (engine::Text* name = itemName) name->text = std::string(ItemData::DisplayName(type));
}

void ItemGetPopup::OpenPopUp() { GetNode().SetActive(true); }

// Reads the node's own state, so the popup also counts as closed while a parent is inactive.
bool ItemGetPopup::IsOpen() const { return GetNode().ActiveInHierarchy(); }

engine::Flow<> ItemGetPopup::OpenItemGetWindow(RouletteRewardSetting::RewardItem reward, bool enableParticle) {
    GetNode().SetAsLastSibling();
    SetIcon(reward.ItemType);
    if (NumberImage* number = _numberRemaining) number->SetNumber(reward.Num);
    OpenPopUp();
    // Without the celebration the flow ends here, with the popup already open.
    if (!enableParticle) co_return;
    for (auto& confetti : _particleConfetti)
        if (engine::Particles* p = confetti) p->Play();
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(audioClips.fanfareSE);
    co_await engine::Wait::Seconds(confettiSeconds);
    for (auto& confetti : _particleConfetti)
        if (engine::Particles* p = confetti) p->Stop();
}

void ItemGetPopup::ClosePopup(bool useSE) {
    // A missing sound manager or sound data skips only the sound; the popup still closes.
    if (useSE)
        if (SoundManager* sound = SoundManager::Instance(App()))
            if (SoundData* data = SoundData::Instance(App())) sound->PlaySESound(data->PersistentSes().tap);
    GetNode().SetActive(false);
}

}  // namespace zanbel
