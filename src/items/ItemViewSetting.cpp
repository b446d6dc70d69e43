/*
 * Maps each item type to its set of pictures and fills those sets from the resources. Load builds
 * the whole setting in one pass, and GetSetting then hands out pointers into that object, so the
 * setting must stay alive for as long as an entry pointer is in use.
 */
#include "items/ItemViewSetting.h"

#include <string>

#include "engine/assets/Resources.h"

namespace zanbel {

const ItemViewSetting::ItemViewInfo* ItemViewSetting::GetSetting(ItemData::ItemType type) const {
    switch (type) {
    case ItemData::ItemType::DecreaseDifficulty: return &Difficulty;
    case ItemData::ItemType::DecreaseChoices: return &Selection;
    case ItemData::ItemType::SlowTimeSpeed: return &Time;
    case ItemData::ItemType::DecreaseDifficultyPlus: return &DifficultyPlus;
    case ItemData::ItemType::DecreaseChoicesPlus: return &SelectionPlus;
    case ItemData::ItemType::SlowTimeSpeedPlus: return &TimePlus;
    }
    return nullptr;
}

std::shared_ptr<ItemViewSetting> ItemViewSetting::Load(engine::Resources& resources) {
    auto setting = std::make_shared<ItemViewSetting>();
    // This order must match EntryNames, because the loop below pairs the two by index: i = 3 loads
    // "Items/DifficultyPlus/Icon" and its siblings into DifficultyPlus.
    ItemViewInfo* entries[] = {&setting->Difficulty,     &setting->Selection,     &setting->Time,
                               &setting->DifficultyPlus, &setting->SelectionPlus, &setting->TimePlus};
    for (std::size_t i = 0; i < EntryNames.size(); ++i) {
        const std::string folder = "Items/" + std::string(EntryNames[i]) + "/";
        ItemViewInfo& e = *entries[i];
        e.Icon = resources.LoadTexture(folder + "Icon");
        e.IconShadow = resources.LoadTexture(folder + "IconShadow");
        e.Information = resources.LoadTexture(folder + "Information");
        e.Name = resources.LoadTexture(folder + "Name");
        e.Sector = resources.LoadTexture(folder + "Sector");
    }
    return setting;
}

}  // namespace zanbel
