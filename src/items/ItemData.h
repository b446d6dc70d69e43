#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/SingletonManager.h"

namespace engine {
class Resources;
class Texture;
}  // namespace engine

namespace zanbel {

// The player's play items: how many of each are held and for how many more
// plays a used one stays in force. Each item is stored as two integers,
// "PocessingNumberOfItem<id>" and "RemainingPlayNumberOfItem<id>".
class ItemData : public SingletonManager<ItemData> {
public:
    enum class ItemType : std::int32_t {
        DecreaseDifficulty = 0,
        DecreaseChoices = 1,
        SlowTimeSpeed = 2,
        DecreaseDifficultyPlus = 3,
        DecreaseChoicesPlus = 4,
        SlowTimeSpeedPlus = 5,
    };
    static constexpr int ItemTypeCount = 6;

    static constexpr std::int32_t IncreaseRemainigNumber = 3;   // plays added by one use
    static constexpr std::int32_t MaxRemainingPlayNumber = 99;  // cap on remaining plays

    // One item type's record.
    class Item {
    public:
        Item(ItemData& owner, ItemType type);

        std::int32_t Id() const { return id; }
        ItemType Type() const { return type; }
        std::int32_t PocessingNumber() const { return pocessingNumber; }
        std::int32_t RemainingPlayNumber() const { return remainingPlayNumber; }
        // For the inventory itself and the debug menu.
        void SetPocessingNumber(std::int32_t value) { pocessingNumber = value; }
        void SetRemainingPlayNumber(std::int32_t value) { remainingPlayNumber = value; }
        std::int32_t IncreaseRemainigPlayNumber() const { return increaseRemainigPlayNumber; }
        std::int32_t MaxRemainingPlay() const { return maxRemainingPlayNumber; }

        bool IsActive() const { return remainingPlayNumber > 0; }
        // At least one held, and one more use stays within the cap (with the
        // constants: at most 96 plays left).
        bool IsUsable() const;
        // Takes one (when any is held), adds the plays up to the cap, writes
        // this item's two keys, reports the use to the achievements and
        // flushes the store. Refuses nothing: callers test IsUsable() first.
        void Use();

    private:
        friend class ItemData;
        ItemData* owner_;
        std::int32_t id;
        ItemType type;
        std::int32_t increaseRemainigPlayNumber = IncreaseRemainigNumber;
        std::int32_t maxRemainingPlayNumber = MaxRemainingPlayNumber;
        std::int32_t pocessingNumber = 0;
        std::int32_t remainingPlayNumber = 0;
    };

    // Play-effect settings of the manager object.
    std::int32_t maxDifficulty = 2;          // highest difficulty while DecreaseDifficulty is in force
    std::int32_t maxDifficultyPlus = 1;      // the same for DecreaseDifficultyPlus
    float slowedTimeScale = 0.6666667f;      // timer speed while SlowTimeSpeed is in force
    float slowedTimeScalePlus = 0.5f;        // the same for SlowTimeSpeedPlus

    std::int32_t MaxDifficulty() const { return maxDifficulty; }
    std::int32_t MaxDifficultyPlus() const { return maxDifficultyPlus; }
    float SlowedTimeScale() const { return slowedTimeScale; }
    float SlowedTimeScalePlus() const { return slowedTimeScalePlus; }

    // Icons, one per type.
    std::shared_ptr<engine::Texture> decreaseDifficultyIcon, decreaseChoicesIcon, slowTimeSpeedIcon,
        decreaseDifficultyPlusIcon, decreaseChoicesPlusIcon, slowTimeSpeedPlusIcon;

    // The prize wheel's resting angle for this run of the app, in degrees;
    // -1 until the wheel screen first opens and draws it.
    float firstReelAngle = -1.0f;

    // The six records, in type order; every walk follows this order.
    std::map<ItemType, Item> itemDictionary;
    bool isInitialized = false;

    // Sets the six icons from the item pictures.
    void LoadIcons(engine::Resources& resources);

    // Builds the six records and loads them; later calls do nothing.
    void Initialize();
    // Reads every record from the store (again after a cloud load).
    void Load();
    // Writes every record to the store without flushing it.
    void Save();

    Item* GetItem(ItemType type);
    const Item* GetItem(ItemType type) const;
    // By the type's name ("DecreaseDifficultyPlus"); none for an unknown name.
    Item* GetItem(std::string_view name);
    // The DecreaseChoices icon for any value other than 0, 2, 3, 4 and 5.
    const std::shared_ptr<engine::Texture>& GetIcon(ItemType type) const;

    // Told the item's id at each use, after its keys are written and before
    // the store is flushed (the achievements count uses; the composition
    // root connects them, so items need not know the achievements).
    void SetUseListener(std::function<void(std::int32_t id)> listener) { useListener_ = std::move(listener); }

    // One piece of a type drawn uniformly from all six; saves. Returns the type.
    ItemType IncreasePocessingItemByRandom();
    // Adds inceaseCount pieces without any upper limit; saves. Returns `type`.
    ItemType IncreasePocessingItem(ItemType type, std::int32_t inceaseCount);
    // Types with plays left, in type order.
    std::vector<ItemType> GetActiveItemList() const;
    // End of a play: every item in force loses one play, except a base item
    // whose Plus partner is in force; then saves.
    void ReduceAllRemainingPlayNumberAndSave();

    static std::string_view TypeName(ItemType type);
    // The name a player reads ("選択肢へらし＋"), as the item window writes it.
    static std::string_view DisplayName(ItemType type);
    static std::optional<ItemType> TypeFromName(std::string_view name);
    static bool IsPlusType(ItemType type);
    // "DecreaseChoices" → DecreaseChoicesPlus; none for a Plus type.
    static std::optional<ItemType> PlusPartner(ItemType type);

private:
    std::function<void(std::int32_t id)> useListener_;
};

}  // namespace zanbel
