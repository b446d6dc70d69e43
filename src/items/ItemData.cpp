/*
 * Holds how many pieces and plays the player has of six item types, as records in a map keyed by
 * type, and keeps them in step with the persistent store. Initialize builds the records and Load
 * fills them; before that the map is empty and lookups find nothing. Grants and the end-of-play
 * countdown call Initialize first, change the records and then write all of them with Save, while
 * a use writes just its own two keys and then saves through SaveAt. The enum value of a type is
 * also its id and its index into the name and key tables.
 */
#include "items/ItemData.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "items/ItemViewSetting.h"

namespace zanbel {
namespace {

// Indexed by the enum value, so the order must follow ItemType. The last three entries must stay
// the first three with "Plus" added, because IsPlusType and PlusPartner work on these texts.
constexpr std::array<std::string_view, ItemData::ItemTypeCount> kNames = {
    "DecreaseDifficulty", "DecreaseChoices", "SlowTimeSpeed",
    "DecreaseDifficultyPlus", "DecreaseChoicesPlus", "SlowTimeSpeedPlus",
};
// Indexed by the item's id, as is kRemainingKeys. Swapping two entries would make one item read
// and overwrite another's saved count.
constexpr std::array<std::string_view, ItemData::ItemTypeCount> kPocessingKeys = {
    SaveDataKey::PocessingNumberOfItem0, SaveDataKey::PocessingNumberOfItem1, SaveDataKey::PocessingNumberOfItem2,
    SaveDataKey::PocessingNumberOfItem3, SaveDataKey::PocessingNumberOfItem4, SaveDataKey::PocessingNumberOfItem5,
};
constexpr std::array<std::string_view, ItemData::ItemTypeCount> kRemainingKeys = {
    SaveDataKey::RemainingPlayNumberOfItem0, SaveDataKey::RemainingPlayNumberOfItem1,
    SaveDataKey::RemainingPlayNumberOfItem2, SaveDataKey::RemainingPlayNumberOfItem3,
    SaveDataKey::RemainingPlayNumberOfItem4, SaveDataKey::RemainingPlayNumberOfItem5,
};

// An enum with a fixed underlying type can hold any int32, so the range is tested before a value
// is used as a table index.
bool IsKnown(ItemData::ItemType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < ItemData::ItemTypeCount;
}

// Does no range check; a negative id would turn into a huge index.
std::size_t Index(std::int32_t id) { return static_cast<std::size_t>(id); }

// Counts have no upper limit of their own, but an int32 must not wrap round.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // Added in 64 bits and then clamped: 2147483647 + 1 gives 2147483648, which comes back as
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- Item ----

ItemData::Item::Item(ItemData& owner, ItemType t) : owner_(&owner), id(static_cast<std::int32_t>(t)), type(t) {}

// The sum is made in 64 bits because the setter accepts any int32, and a value near the maximum
// would overflow. The cap itself is still reachable: 96 + 3 = 99 passes, 97 + 3 = 100 does not.
bool ItemData::Item::IsUsable() const {
    return pocessingNumber >= 1 &&
           static_cast<std::int64_t>(remainingPlayNumber) + increaseRemainigPlayNumber <= maxRemainingPlayNumber;
}

void ItemData::Item::Use() {
    if (pocessingNumber > 0) --pocessingNumber;
    remainingPlayNumber = SaturatingAdd(remainingPlayNumber, increaseRemainigPlayNumber);
    // Plays above the cap are dropped: 98 + 3 = 101 becomes 99.
    if (remainingPlayNumber >= maxRemainingPlayNumber) remainingPlayNumber = maxRemainingPlayNumber;
    auto& app = owner_->App();
    auto& store = app.Store();
    store.SetInt(kPocessingKeys[Index(id)], pocessingNumber);
    store.SetInt(kRemainingKeys[Index(id)], remainingPlayNumber);
    // Called ahead of the save, so whatever the listener puts in the store goes out with the same
    // flush.
    if (owner_->useListener_) owner_->useListener_(id);
    SaveAt(app, SavePoint::ItemUsed);
}

// ---- manager ----

void ItemData::LoadIcons(engine::Resources& resources) {
    const auto setting = ItemViewSetting::Load(resources);
    // The entry is used without a null test: GetSetting has none only for values outside the six
    // types, and just those six are passed here. The returned pointer is a copy, so an icon
    // outlives the setting object.
    auto icon = [&](ItemType t) { return setting->GetSetting(t)->Icon; };
    decreaseDifficultyIcon = icon(ItemType::DecreaseDifficulty);
    decreaseChoicesIcon = icon(ItemType::DecreaseChoices);
    slowTimeSpeedIcon = icon(ItemType::SlowTimeSpeed);
    decreaseDifficultyPlusIcon = icon(ItemType::DecreaseDifficultyPlus);
    decreaseChoicesPlusIcon = icon(ItemType::DecreaseChoicesPlus);
    slowTimeSpeedPlusIcon = icon(ItemType::SlowTimeSpeedPlus);
}

void ItemData::Initialize() {
    if (isInitialized) return;
    itemDictionary.clear();
    for (int i = 0; i < ItemTypeCount; ++i) {
        const auto type = static_cast<ItemType>(i);
        // Each record keeps the address of this manager for its later use, so the manager must
        // stay where it is while records exist.
        itemDictionary.emplace(type, Item(*this, type));
    }
    Load();
    isInitialized = true;
}

// Walks the existing records only, so it does nothing before Initialize has built them. Counts
// changed in memory but not yet saved are overwritten.
void ItemData::Load() {
    const auto& store = App().Store();
    for (auto& [type, item] : itemDictionary) {
        item.pocessingNumber = store.GetInt(kPocessingKeys[Index(item.id)]);
        item.remainingPlayNumber = store.GetInt(kRemainingKeys[Index(item.id)]);
    }
}

void ItemData::Save() {
    auto& store = App().Store();
    for (const auto& [type, item] : itemDictionary) {
        store.SetInt(kPocessingKeys[Index(item.id)], item.pocessingNumber);
        store.SetInt(kRemainingKeys[Index(item.id)], item.remainingPlayNumber);
    }
}

// The pointer goes straight into the map. Map nodes do not move, so it stays good until the record
// is erased or the map cleared.
ItemData::Item* ItemData::GetItem(ItemType type) {
    auto it = itemDictionary.find(type);
    return it == itemDictionary.end() ? nullptr : &it->second;
}

const ItemData::Item* ItemData::GetItem(ItemType type) const {
    auto it = itemDictionary.find(type);
    return it == itemDictionary.end() ? nullptr : &it->second;
}

ItemData::Item* ItemData::GetItem(std::string_view name) {
    const auto type = TypeFromName(name);
    return type ? GetItem(*type) : nullptr;
}

const std::shared_ptr<engine::Texture>& ItemData::GetIcon(ItemType type) const {
    switch (type) {
    case ItemType::DecreaseDifficulty: return decreaseDifficultyIcon;
    case ItemType::SlowTimeSpeed: return slowTimeSpeedIcon;
    case ItemType::DecreaseDifficultyPlus: return decreaseDifficultyPlusIcon;
    case ItemType::DecreaseChoicesPlus: return decreaseChoicesPlusIcon;
    case ItemType::SlowTimeSpeedPlus: return slowTimeSpeedPlusIcon;
    default: return decreaseChoicesIcon;
    }
}

ItemData::ItemType ItemData::IncreasePocessingItemByRandom() {
    // A grant before the set-up would change records that do not exist yet
    // and be lost; build them first.
    Initialize();
    // The drawn number becomes a type directly, which works because the ids run from 0 without
    // gaps.
    const auto type = static_cast<ItemType>(App().Rand().Range(0, static_cast<int>(itemDictionary.size())));
    return IncreasePocessingItem(type, 1);
}

ItemData::ItemType ItemData::IncreasePocessingItem(ItemType type, std::int32_t inceaseCount) {
    Initialize();
    // A type without a record adds nothing, yet the save still runs and the type is returned.
    if (Item* item = GetItem(type)) item->pocessingNumber = SaturatingAdd(item->pocessingNumber, inceaseCount);
    Save();
    return type;
}

std::vector<ItemData::ItemType> ItemData::GetActiveItemList() const {
    std::vector<ItemType> active;
    for (const auto& [type, item] : itemDictionary)
        if (item.IsActive()) active.push_back(type);
    return active;
}

void ItemData::ReduceAllRemainingPlayNumberAndSave() {
    Initialize();
    // Base types come before their Plus partners in this walk, so the partner
    // test sees the partner's plays from before this expiry.
    for (auto& [type, item] : itemDictionary) {
        // With SlowTimeSpeed at 5 and its Plus form at 1, this play leaves 5 and 0; only the next
        // one takes the base item to 4.
        if (const auto partner = PlusPartner(type)) {
            const Item* plus = GetItem(TypeName(*partner));
            if (plus && plus->remainingPlayNumber > 0) continue;
        }
        if (item.remainingPlayNumber > 0) --item.remainingPlayNumber;
    }
    Save();
}

std::string_view ItemData::TypeName(ItemType type) {
    return IsKnown(type) ? kNames[Index(static_cast<std::int32_t>(type))] : std::string_view();
}

std::string_view ItemData::DisplayName(ItemType type) {
    static constexpr std::array<std::string_view, ItemTypeCount> kShown = {
        "やさしい問題", "選択肢へらし", "スロータイム", "やさしい問題＋", "選択肢へらし＋", "スロータイム＋",
    };
    return IsKnown(type) ? kShown[Index(static_cast<std::int32_t>(type))] : std::string_view();
}

std::optional<ItemData::ItemType> ItemData::TypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ItemType>(i);
    return std::nullopt;
}

bool ItemData::IsPlusType(ItemType type) {
    const std::string_view name = TypeName(type);
    // The length test comes first because an unknown type has an empty name, for which size() - 4
    // would wrap round and substr would throw.
    return name.size() >= 4 && name.substr(name.size() - 4) == "Plus";
}

std::optional<ItemData::ItemType> ItemData::PlusPartner(ItemType type) {
    if (!IsKnown(type) || IsPlusType(type)) return std::nullopt;
    // SlowTimeSpeed becomes "SlowTimeSpeedPlus", found at index 5. The temporary string may die
    // afterwards, as a type is returned and not a view.
    return TypeFromName(std::string(TypeName(type)) + "Plus");
}

}  // namespace zanbel
