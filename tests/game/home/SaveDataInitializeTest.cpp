/*
 * Checks how the save data's general keys are filled: a missing key gets its starting value, and a
 * key that is present keeps what it holds. The first test starts from an empty store and compares
 * types, values, the number of keys and the commits. The second prepares a partly filled store and
 * runs the call twice. The call comes in two forms, one taking the application and one taking a
 * store with a version text.
 */
#include <gtest/gtest.h>

#include <map>

#include "../GameTestWorld.h"
#include "home/SaveDataInitialize.h"
#include "common/SaveDataKey.h"

using namespace zanbel;
using namespace zanbel::testing;
using Type = engine::PersistentStore::Type;

TEST(SaveDataInitialize, AFirstStartWritesEveryMissingGeneralKeyAndDoesNotSave) {
    GameTestWorld world({.versionText = "1.4.2"});
    SaveDataInitialize::SaveDataInitialized(world.App());
    auto& store = world.Store();

    struct Expect {
        std::string_view key;
        Type type;
        std::string text;  // the value, written as text
    } expected[] = {
        {SaveDataKey::TotalScore, Type::Int, "0"},
        {SaveDataKey::TotalCorrectAnswer, Type::Int, "0"},
        {SaveDataKey::TotalClear, Type::Int, "0"},
        {SaveDataKey::SeenQuizJson, Type::Text, "{}"},
        {SaveDataKey::Version, Type::Text, "1.4.2"},
        {SaveDataKey::PocessingNumberOfItem0, Type::Int, "3"},
        {SaveDataKey::PocessingNumberOfItem1, Type::Int, "3"},
        {SaveDataKey::PocessingNumberOfItem2, Type::Int, "3"},
        {SaveDataKey::ItemGetDateByMovieButton, Type::Text, ""},
        {SaveDataKey::ItemGetDateBySNSShare, Type::Text, ""},
        {SaveDataKey::BGMFlg, Type::Int, "1"},
        {SaveDataKey::SEFlg, Type::Int, "1"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        // A wrong type stops the test here, since the getter below would then return only its
        // default and hide the real cause.
        ASSERT_EQ(store.TypeOf(e.key), e.type);
        EXPECT_EQ(e.type == Type::Int ? std::to_string(store.GetInt(e.key)) : store.GetString(e.key), e.text);
    }
    // The count covers the other direction: a key written beyond these twelve fails here although
    // no row names it.
    EXPECT_EQ(store.Keys().size(), std::size(expected));
    // The new values are written but not committed; flushing them is left to the caller.
    EXPECT_EQ(store.commits, 0);

    // Everything else is absent and reads as its getter's default.
    for (std::string_view key : {SaveDataKey::PocessingNumberOfItem3, SaveDataKey::PocessingNumberOfItem5,
                                 SaveDataKey::RemainingPlayNumberOfItem0, SaveDataKey::RemainingPlayNumberOfItem4,
                                 SaveDataKey::SeenQuizFormatVersion, SaveDataKey::Init, SaveDataKey::TitleNameValue}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key), 0) << key;
    }
    // A key of the other type reads as the getter's default.
    EXPECT_EQ(store.GetString(SaveDataKey::TotalScore), "");
    EXPECT_EQ(store.GetInt(SaveDataKey::Version, -1), -1);
}

TEST(SaveDataInitialize, ALaterStartOrARestoreOnlyFillsGaps) {
    GameTestWorld world({.versionText = "2.0.0"});
    auto& store = world.Store();
    store.SetString(SaveDataKey::Version, "1.0.0");
    store.SetString(SaveDataKey::SavedVersion, "1.9.0");
    // Zero items and music switched off are real stored values. The fill has to go by presence, or
    // these would return to 3 and 1.
    store.SetInt(SaveDataKey::PocessingNumberOfItem0, 0);
    store.SetInt(SaveDataKey::BGMFlg, 0);
    store.SetInt(SaveDataKey::TotalScore, 812);
    store.SetString(SaveDataKey::SeenQuizJson, R"({"keys":[],"values":[]})");
    store.SetString(SaveDataKey::TotalClear, "7");  // wrong type: kept, not replaced
    store.SetInt("TotalPlayCount", 5);               // not a general key
    const auto keysBefore = store.Keys();

    SaveDataInitialize::SaveDataInitialized(store, world.App().VersionText());
    SaveDataInitialize::SaveDataInitialized(store, world.App().VersionText());  // twice changes nothing more

    EXPECT_EQ(store.GetString(SaveDataKey::Version), "1.0.0");
    EXPECT_EQ(store.GetString(SaveDataKey::SavedVersion), "1.9.0");
    EXPECT_EQ(store.GetInt(SaveDataKey::PocessingNumberOfItem0), 0);
    EXPECT_EQ(store.GetInt(SaveDataKey::PocessingNumberOfItem1), 3);
    EXPECT_EQ(store.GetInt(SaveDataKey::BGMFlg), 0);
    EXPECT_EQ(store.GetInt(SaveDataKey::SEFlg), 1);
    EXPECT_EQ(store.GetInt(SaveDataKey::TotalScore), 812);
    EXPECT_EQ(store.GetString(SaveDataKey::SeenQuizJson), R"({"keys":[],"values":[]})");
    EXPECT_EQ(store.TypeOf(SaveDataKey::TotalClear), Type::Text);
    EXPECT_EQ(store.GetInt("TotalPlayCount"), 5);
    // Of the twelve general keys six were set above, so TotalCorrectAnswer, items 1 and 2, both
    // date keys and SEFlg are added. SavedVersion and TotalPlayCount are in both counts.
    EXPECT_EQ(store.Keys().size(), keysBefore.size() + 6);  // the six that were missing
}
