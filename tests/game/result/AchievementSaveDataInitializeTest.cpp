/*
 * Checks which values a store holds after start-up initialisation, and that the key table agrees
 * with the functions that compose keys. The initialisation tests run all three steps on an
 * in-memory store, once empty and then with earlier progress, and read the keys back. The last
 * test needs no store: it compares the table's size, chosen positions and composed names. Both
 * halves rely on the same table, since the fresh-store test walks it to decide what each key
 * should hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/storage/PersistentStore.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/IllustrationSaveData.h"

namespace zanbel::testing {
namespace {

using Key = AchievementSaveDataKey;
using Type = engine::PersistentStore::Type;

void InitializeAll(engine::PersistentStore& store) {
    AchievementSaveDataInitialize init(store);
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
}

TEST(AchievementSaveDataInitialize, FreshStoreGetsTheFirstStartValues) {
    engine::MemoryStore store;
    InitializeAll(store);
    // These keys are in the table but initialisation must not create them, so the test asks for
    // their absence instead of a default value.
    const std::set<std::string> absent = {"Error1",
                                          "ShareForRank14Flag",
                                          "ShareForRank15Flag",
                                          "ShareForRank16Flag",
                                          "RegisteredRankingForRank14Flag",
                                          "RegisteredRankingForRank15Flag",
                                          "RegisteredRankingForRank16Flag"};
    const std::set<std::string> ones = {"ContinuousPlayCount", "AchievementNumber", "AchievementMaxNumber"};
    for (std::string_view k : Key::All) {
        // The sets hold std::string and use the default comparator, so a string_view can't be
        // looked up in them directly.
        const std::string key(k);
        SCOPED_TRACE(key);
        if (absent.count(key)) {
            EXPECT_FALSE(store.HasKey(key));
        } else if (key == "AchievementDate") {
            EXPECT_EQ(store.TypeOf(key), Type::Text);
            EXPECT_EQ(store.GetString(key), "");
        } else if (key == "ReviewClosed" || key == "ReplaceFlg") {
            EXPECT_EQ(store.GetString(key), "false");
        } else {
            EXPECT_EQ(store.TypeOf(key), Type::Int);
            // The fallback of -9 matches neither expected value, so a missing key can't pass for a
            // stored 0.
            EXPECT_EQ(store.GetInt(key, -9), ones.count(key) ? 1 : 0);  // "DayPlayCount" 0: never played
        }
    }
    EXPECT_EQ(store.TypeOf("No1"), Type::Float);
    EXPECT_EQ(store.GetFloat("No1"), 583.0f);
    for (int i = 2; i <= 18; ++i) EXPECT_EQ(store.GetFloat("No" + std::to_string(i), -1.0f), 0.0f) << i;
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(store.GetString("No" + std::to_string(i) + "_illust"), "false") << i;
    // Catches stray keys the loops above would not notice: 88 table entries less 7 absent ones,
    // plus 18 progress values and 18 illustration states, makes 117.
    EXPECT_EQ(store.Keys().size(), Key::All.size() - absent.size() + 36);
    EXPECT_EQ(store.commits, 0);  // nothing is saved here
}

TEST(AchievementSaveDataInitialize, ExistingProgressIsKept) {
    engine::MemoryStore store;
    // A stored play day marks the player as having played, which is why the day count of 12
    // survives here while the count of 3 in the store without a date goes back to 0.
    store.SetString("AchievementDate", "2026/01/02");
    store.SetInt("DayPlayCount", 12);
    // With rank 4 stored, the missing "No1" is created as 0 instead of the 583 a fresh store gets.
    store.SetInt("AchievementMaxNumber", 4);
    store.SetFloat("No5", 100.0f);
    store.SetString("No3_illust", "true");
    InitializeAll(store);
    EXPECT_EQ(store.GetInt("DayPlayCount"), 12);
    EXPECT_EQ(store.GetInt("AchievementMaxNumber"), 4);
    EXPECT_EQ(store.GetFloat("No1", -1.0f), 0.0f);  // only rank 1 starts with a full first achievement
    EXPECT_EQ(store.GetFloat("No5"), 100.0f);
    EXPECT_EQ(store.GetString("No3_illust"), "true");

    // Never played: the day count restarts at 0 whatever it held.
    engine::MemoryStore fresh;
    fresh.SetInt("DayPlayCount", 3);
    InitializeAll(fresh);
    EXPECT_EQ(fresh.GetInt("DayPlayCount"), 0);
}

TEST(AchievementSaveDataKey, TheKeyTableHoldsEveryKeyTheGameWritesOnce) {
    // A set drops repeats, so a key entered twice in place of another would leave fewer than 88.
    const std::set<std::string_view> all(Key::All.begin(), Key::All.end());
    EXPECT_EQ(all.size(), 88u);
    // Positions (from 1) in the order the backup writes them.
    const std::pair<std::size_t, std::string_view> positions[] = {
        {1, "ContinuousCorrectAnswerCount"}, {10, "AchievementDate"}, {17, "Error1"},
        {25, "DontShowReviewWindowFlg"}, {30, "UsedDecreaseDifficultyItemCountForRank11"},
        {48, "ShareForRank7Flag"}, {58, "RegisteredRankingForRank7Flag"}, {68, "UsedDecreaseDifficultyPlusItemCount"},
        {71, "UsedDecreaseDifficultyPlusItemCountForRank11"}, {88, "UsedSlowTimeSpeedPlusItemCountForRank16"}};
    // Positions count from 1, so 17 reads All[16]. Inserting a key in the middle of the table
    // shifts every later position and fails here.
    for (const auto& [position, key] : positions) EXPECT_EQ(Key::All[position - 1], key) << position;
    // The constant says "Shared" but the stored text says "Share"; the text is what existing
    // stores hold, so changing it would lose their flags.
    EXPECT_EQ(Key::SharedForRank7Flag, "ShareForRank7Flag");
    EXPECT_EQ(Key::SharedForRank16Flag, "ShareForRank16Flag");
    // The composed keys are all in the table (the cloud backup walks it).
    for (int id = 0; id < 6; ++id) {
        EXPECT_TRUE(all.count(Key::UsedItemCount(id))) << id;
        // Six ids over ranks 11 to 16 give 36 per-rank keys, besides the six totals.
        for (int rank = 11; rank <= 16; ++rank) EXPECT_TRUE(all.count(Key::UsedItemCountForRank(id, rank)));
    }
    for (int rank = 7; rank <= 16; ++rank) {
        EXPECT_TRUE(all.count(Key::ShareForRankFlag(rank))) << rank;
        EXPECT_TRUE(all.count(Key::RegisteredRankingForRankFlag(rank))) << rank;
        // The used-item flag is checked for ranks 7 to 10 only; from rank 11 the per-item counts
        // above apply.
        if (rank <= 10) {
            EXPECT_TRUE(all.count(Key::UsedItemForRankFlag(rank))) << rank;
        }
    }
    // Id 6 is the first one past the range walked above.
    EXPECT_EQ(Key::UsedItemCount(6), "");
    EXPECT_EQ(AchievementValueSaveData::All.back(), "No18");
    EXPECT_EQ(IllustrationSaveData::All.front(), "No1_illust");
}

}  // namespace
}  // namespace zanbel::testing
