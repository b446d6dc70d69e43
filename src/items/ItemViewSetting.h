#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "items/ItemData.h"

namespace engine {
class Resources;
class Texture;
}  // namespace engine

namespace zanbel {

// The pictures of each item: its icon (plain and with a drop shadow), its
// information and name texts, and the plate behind it on the prize wheel.
class ItemViewSetting {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    struct ItemViewInfo {
        TexturePtr Icon, IconShadow, Information, Name, Sector;
    };

    ItemViewInfo Difficulty, Selection, Time, DifficultyPlus, SelectionPlus, TimePlus;

    // The entry of a type; none for a value outside the six types.
    const ItemViewInfo* GetSetting(ItemData::ItemType type) const;

    // The entry names in type order; the pictures are "Items/<entry>/<picture>".
    static constexpr std::array<std::string_view, ItemData::ItemTypeCount> EntryNames = {
        "Difficulty", "Selection", "Time", "DifficultyPlus", "SelectionPlus", "TimePlus"};
    // Pictures that cannot be loaded stay none.
    static std::shared_ptr<ItemViewSetting> Load(engine::Resources& resources);
};

}  // namespace zanbel
