/*
 * Checks that the two numbers of each item, how many are held and how many plays it stays in
 * force, agree between ItemData's records and the store. ItemWorld fills the store as on a first
 * start; a test overwrites keys with Set and then calls Initialize, which reads them into the
 * records. Later changes go through the records or ItemData and are read back from the store. Ids
 * 0 to 2 are the base items, and each one's plus partner has the id three higher.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "../GameTestWorld.h"
#include "engine/assets/Texture.h"
#include "items/ItemData.h"
#include "scenes/PersistentScene.h"
#include "result/AchievementDataManager.h"

namespace zanbel::testing {
namespace {

using Type = ItemData::ItemType;
using Pairs = std::vector<std::array<int, 2>>;

// These strings have to match the stored keys letter for letter, odd spelling included; Held(4)
// gives PocessingNumberOfItem4.
std::string Held(int id) { return "PocessingNumberOfItem" + std::to_string(id); }
std::string Left(int id) { return "RemainingPlayNumberOfItem" + std::to_string(id); }

struct ItemWorld {
    GameTestWorld world;
    ItemData& items = world.Add<ItemData>("ItemData");

    // A first start: three of each base item, nothing else stored.
    ItemWorld() {
        for (int id = 0; id < 3; ++id) world.Store().SetInt(Held(id), 3);
    }
    engine::MemoryStore& Store() { return world.Store(); }
    // Valid only after Initialize: before it GetItem returns null, which is dereferenced here.
    ItemData::Item& Get(Type type) { return *items.GetItem(type); }
    // Writes to the store alone. The records take the values over at the first Initialize or at a
    // Load.
    void Set(Type type, int held, int left) {
        Store().SetInt(Held(static_cast<int>(type)), held);
        Store().SetInt(Left(static_cast<int>(type)), left);
    }
};

TEST(ItemData, FirstStartHoldsThreeOfEachBaseItemAndNothingInForce) {
    ItemWorld w;
    w.items.Initialize();
    ASSERT_TRUE(w.items.isInitialized);
    ASSERT_EQ(w.items.itemDictionary.size(), 6u);
    int id = 0;
    // The running id relies on the dictionary handing out its types in ascending order.
    for (const auto& [type, item] : w.items.itemDictionary) {
        EXPECT_EQ(item.Id(), id);
        EXPECT_EQ(static_cast<int>(item.Type()), id);
        // Ids 3 to 5 have no key in the store and must read as 0.
        EXPECT_EQ(item.PocessingNumber(), id < 3 ? 3 : 0);
        EXPECT_EQ(item.RemainingPlayNumber(), 0);
        EXPECT_EQ(item.IncreaseRemainigPlayNumber(), 3);
        EXPECT_EQ(item.MaxRemainingPlay(), 99);
        ++id;
    }
    EXPECT_TRUE(w.items.GetActiveItemList().empty());

    // A second Initialize does not read the store again; Load does.
    w.Set(Type::DecreaseChoicesPlus, 8, 4);
    w.items.Initialize();
    EXPECT_EQ(w.Get(Type::DecreaseChoicesPlus).PocessingNumber(), 0);
    w.items.Load();
    EXPECT_EQ(w.Get(Type::DecreaseChoicesPlus).PocessingNumber(), 8);
    EXPECT_EQ(w.items.GetActiveItemList(), std::vector<Type>{Type::DecreaseChoicesPlus});
}

TEST(ItemData, RecordsByTypeAndByNameAndIcons) {
    ItemWorld w;
    EXPECT_EQ(w.items.GetItem(Type::DecreaseChoices), nullptr);  // not set up yet
    w.items.Initialize();
    EXPECT_EQ(w.items.GetItem("SlowTimeSpeedPlus"), w.items.GetItem(Type::SlowTimeSpeedPlus));
    EXPECT_EQ(w.items.GetItem("slowtimespeedplus"), nullptr);
    // 6 and -1 lie just outside the valid ids 0 to 5, and the lookup must answer them with null.
    EXPECT_EQ(w.items.GetItem(static_cast<Type>(6)), nullptr);
    EXPECT_EQ(w.items.GetItem(static_cast<Type>(-1)), nullptr);

    w.items.decreaseChoicesIcon = std::make_shared<engine::Texture>("icon", nullptr);
    w.items.slowTimeSpeedPlusIcon = std::make_shared<engine::Texture>("icon", nullptr);
    EXPECT_EQ(w.items.GetIcon(Type::SlowTimeSpeedPlus), w.items.slowTimeSpeedPlusIcon);
    // 1 is DecreaseChoices itself; the other three are no item at all and fall back to its icon.
    for (int v : {1, 6, -1, 42}) EXPECT_EQ(w.items.GetIcon(static_cast<Type>(v)), w.items.decreaseChoicesIcon) << v;
}

TEST(ItemData, UsableUpToNinetySixPlaysLeftAndWithOneHeld) {
    struct Case {
        int held, left;
        bool usable;
        int heldAfter, leftAfter;  // after Use(), which refuses nothing
    };
    // One use adds 3 plays and the limit is 99, so 96 is the last count at which nothing is lost.
    // At 97 the sum of 100 is cut to 99 and the item counts as not usable. Use does not ask
    // IsUsable: with none held it still adds the plays, and the held count stays at 0 instead of
    // going negative.
    const Case cases[] = {
        {1, 0, true, 0, 3},   {1, 96, true, 0, 99}, {1, 97, false, 0, 99}, {5, 98, false, 4, 99},
        {0, 0, false, 0, 3},  {0, 50, false, 0, 53}, {2, 3, true, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.left) + " left");
        ItemWorld w;
        w.Set(Type::SlowTimeSpeed, c.held, c.left);
        w.items.Initialize();
        ItemData::Item& item = w.Get(Type::SlowTimeSpeed);
        EXPECT_EQ(item.IsUsable(), c.usable);
        item.Use();
        EXPECT_EQ(item.PocessingNumber(), c.heldAfter);
        EXPECT_EQ(item.RemainingPlayNumber(), c.leftAfter);
        EXPECT_EQ(w.Store().GetInt(Held(2)), c.heldAfter);
        EXPECT_EQ(w.Store().GetInt(Left(2)), c.leftAfter);
        EXPECT_TRUE(item.IsActive());
    }
}

TEST(ItemData, UseWritesItsKeysReportsToTheAchievementsAndFlushes) {
    ItemWorld w;
    // Joins the two objects before the use, so that the use reaches the achievement counters
    // checked below.
    ConnectItemUses(w.items, w.world.Add<AchievementDataManager>("AchievementDataManager"));
    w.Store().SetInt("AchievementMaxNumber", 12);
    w.Set(Type::DecreaseChoicesPlus, 1, 0);
    w.items.Initialize();
    // Changes the record only. The store must still hold 3 for this item afterwards, which shows
    // that a use writes the keys of its own item and no others.
    w.Get(Type::DecreaseChoices).SetPocessingNumber(42);  // not saved by another item's use
    const int commits = w.Store().commits;
    w.Get(Type::DecreaseChoicesPlus).Use();
    EXPECT_EQ(w.Store().GetInt(Held(4)), 0);
    EXPECT_EQ(w.Store().GetInt(Left(4)), 3);
    EXPECT_EQ(w.Store().GetInt(Held(1)), 3);
    EXPECT_EQ(w.Store().GetInt("UsedDecreaseChoicesPlusItemCount"), 1);
    EXPECT_EQ(w.Store().GetInt("UsedDecreaseChoicesPlusItemCountForRank12"), 1);
    // Exactly one commit, so the item's keys and the achievement counters go out together.
    EXPECT_EQ(w.Store().commits, commits + 1);
    EXPECT_EQ(w.Store().PendingChanges(), 0u);
    EXPECT_EQ(w.items.GetActiveItemList(), std::vector<Type>{Type::DecreaseChoicesPlus});
}

TEST(ItemData, ExpiryLeavesABaseItemAloneWhileItsPlusPartnerIsInForce) {
    const std::array<std::array<Type, 2>, 3> pairs = {{{Type::DecreaseDifficulty, Type::DecreaseDifficultyPlus},
                                                       {Type::DecreaseChoices, Type::DecreaseChoicesPlus},
                                                       {Type::SlowTimeSpeed, Type::SlowTimeSpeedPlus}}};
    struct Case {
        int base, plus;
        Pairs afterEachExpiry;
    };
    // Base and plus plays left. From 5/2 the plus item runs down first, to 5/1 and 5/0, and only
    // the next expiry touches the base item, giving 4/0. The expiry that ends the plus item does
    // not also reduce the base one, and neither count falls below 0.
    const Case cases[] = {
        {5, 2, {{5, 1}, {5, 0}, {4, 0}, {3, 0}}},
        {2, 0, {{1, 0}, {0, 0}, {0, 0}}},
        {0, 3, {{0, 2}, {0, 1}, {0, 0}, {0, 0}}},
        {1, 1, {{1, 0}, {0, 0}}},
    };
    for (const auto& [base, plus] : pairs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ItemData::TypeName(base)) + " " + std::to_string(c.base) + "/" +
                         std::to_string(c.plus));
            ItemWorld w;
            w.Set(base, 1, c.base);
            w.Set(plus, 1, c.plus);
            w.items.Initialize();
            Pairs seen;
            for (std::size_t i = 0; i < c.afterEachExpiry.size(); ++i) {
                w.items.ReduceAllRemainingPlayNumberAndSave();
                seen.push_back({w.Store().GetInt(Left(static_cast<int>(base))),
                                w.Store().GetInt(Left(static_cast<int>(plus)))});
            }
            EXPECT_EQ(seen, c.afterEachExpiry);
        }
    }
}

TEST(ItemData, GrantsNeverClampAndSaveWithoutFlushing) {
    ItemWorld w;
    w.Set(Type::DecreaseDifficultyPlus, 99, 0);
    w.items.Initialize();
    const int commits = w.Store().commits;
    EXPECT_EQ(w.items.IncreasePocessingItem(Type::DecreaseDifficultyPlus, 1), Type::DecreaseDifficultyPlus);
    // The limit of 99 applies to plays left, not to items held, so a grant on top of 99 gives 100.
    EXPECT_EQ(w.Store().GetInt(Held(3)), 100);
    w.items.IncreasePocessingItem(Type::SlowTimeSpeed, 3);
    EXPECT_EQ(w.Store().GetInt(Held(2)), 6);
    // The grants are in the store but not committed; flushing is left to the caller.
    EXPECT_EQ(w.Store().commits, commits);

    // Only the int32 limit stops a count, so it never wraps round.
    w.items.IncreasePocessingItem(Type::DecreaseChoices, std::numeric_limits<std::int32_t>::max());
    // 3 held plus the largest int32 would overflow, so the count stops at the limit.
    EXPECT_EQ(w.Store().GetInt(Held(1)), std::numeric_limits<std::int32_t>::max());
}

TEST(ItemData, RandomGrantGivesOneOfAnyOfTheSixTypes) {
    ItemWorld w;
    w.items.Initialize();
    std::set<Type> drawn;
    // Starts from the three of each base item that ItemWorld stores, then follows each draw.
    std::array<int, 6> expected = {3, 3, 3, 0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        const Type t = w.items.IncreasePocessingItemByRandom();
        drawn.insert(t);
        ++expected[static_cast<std::size_t>(t)];
    }
    // With even draws, the chance that 200 of them miss some type is about one in 10^15.
    EXPECT_EQ(drawn.size(), 6u);
    for (int id = 0; id < 6; ++id) EXPECT_EQ(w.Store().GetInt(Held(id)), expected[static_cast<std::size_t>(id)]);
}

TEST(ItemData, AGrantBeforeTheSetUpIsNotLost) {
    ItemWorld w;
    // Initialize has deliberately not been called. The grant must reach the store all the same and
    // leave the stored counts of the other items as they were.
    w.items.IncreasePocessingItem(Type::SlowTimeSpeedPlus, 2);
    EXPECT_EQ(w.Store().GetInt(Held(5)), 2);
    EXPECT_EQ(w.Store().GetInt(Held(0)), 3);
}

TEST(ItemData, LoadAfterACloudRestoreTakesEveryRestoredValue) {
    ItemWorld w;
    w.items.Initialize();
    for (int id = 0; id < 6; ++id) {
        // Different numbers for each id and for both keys, so a value read into the wrong record
        // or field would show.
        w.Store().SetInt(Held(id), 10 + id);
        w.Store().SetInt(Left(id), id);
    }
    w.items.Load();
    for (const auto& [type, item] : w.items.itemDictionary) {
        EXPECT_EQ(item.PocessingNumber(), 10 + item.Id());
        EXPECT_EQ(item.RemainingPlayNumber(), item.Id());
    }
    // Id 0 was given 0 plays and is therefore missing; the other five follow in the order of their
    // types.
    EXPECT_EQ(w.items.GetActiveItemList(), (std::vector<Type>{Type::DecreaseChoices, Type::SlowTimeSpeed,
                                                               Type::DecreaseDifficultyPlus, Type::DecreaseChoicesPlus,
                                                               Type::SlowTimeSpeedPlus}));
}

}  // namespace
}  // namespace zanbel::testing
