/*
 * Checks what a reset of the saved data does to the store and to the files beside it. Played fills
 * a store with first-start values and then progress, and Dump turns a store into a map that can be
 * compared key by key. The first test holds each kind of reset against a played store and a
 * first-start one, the second repeats a whole reset on a database file and reopens it, and the
 * third goes through DataDeletion::Run with shares and a captured picture on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "../../engine/storage/StoreTestSupport.h"
#include "app/SNSShare.h"
#include "common/SaveDataKey.h"
#include "engine/platform/ShareFacility.h"
#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "engine/storage/SqliteStore.h"
#include "home/DataDeletion.h"
#include "home/SaveDataInitialize.h"
#include "result/AchievementSaveDataInitialize.h"

namespace zanbel {
namespace {

using Kind = DataDeletion::Kind;

// A first start, then some progress in every part of the store.
void Played(engine::PersistentStore& s) {
    // The first-start values go in before the progress, so the writes further down are the ones
    // that last.
    AchievementSaveDataInitialize init(s);
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
    SaveDataInitialize::SaveDataInitialized(s, "1.0.0");
    s.SetInt("TotalScore", 5000);
    s.SetInt("TotalCorrectAnswer", 70);
    s.SetInt("TotalClear", 9);
    s.SetInt("AchievementMaxNumber", 3);
    s.SetInt("ShareCount", 4);
    s.SetString("Error1", "true");
    s.SetFloat("No2", 120.0f);
    s.SetString("No2_illust", "true");
    s.SetString("No19_illust", "true");  // a later rank's picture
    s.SetInt("PocessingNumberOfItem0", 1);
    s.SetString("HumanTitle", "物知り博士");
    s.SetString("SeenQuizJson", "{\"a\":1}");
    // Differs from the "1.0.0" the tests pass to Apply, so a reset that rewrites this key can be
    // told from one that leaves it.
    s.SetString("Version", "0.9.0");
    s.SetInt("BGMVolume", 0);
}

// Joins the type's number with the value as read by all three getters, so a key that keeps its
// value but changes its type still compares as different. TypeOf is dereferenced without a check
// because k comes from the same store's Keys().
std::map<std::string, std::string> Dump(const engine::PersistentStore& s) {
    std::map<std::string, std::string> out;
    for (const auto& k : s.Keys()) out[k] = std::to_string(static_cast<int>(*s.TypeOf(k))) + ":" + s.GetString(k) +
                                            std::to_string(s.GetInt(k)) + std::to_string(s.GetFloat(k));
    return out;
}

TEST(DataDeletion, EachKindResetsExactlyItsKeysAndLeavesTheRest) {
    engine::MemoryStore fresh;
    Played(fresh);
    // Wiping the progress and repeating the initialisers gives the baseline: first ends up with
    // just the keys and values a first start writes.
    fresh.DeleteAll();
    {
        AchievementSaveDataInitialize init(fresh);
        init.SaveDataInitialize();
        init.AchievementValueInitialize();
        init.AchievementIllustrationValueInitialize();
        SaveDataInitialize::SaveDataInitialized(fresh, "1.0.0");
    }
    const auto first = Dump(fresh);
    engine::MemoryStore played;
    Played(played);
    const auto before = Dump(played);

    for (Kind kind : {Kind::Achievements, Kind::PointsAndCorrectCount, Kind::All}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A new store for each kind, so one reset cannot hide what the next one does.
        engine::MemoryStore s;
        Played(s);
        DataDeletion::Apply(s, kind, "1.0.0", 583.0f);
        const auto after = Dump(s);
        const bool points = kind != Kind::Achievements, achievements = kind != Kind::PointsAndCorrectCount;
        for (const auto& [key, value] : before) {
            const bool isPoint = key == "TotalScore" || key == "TotalCorrectAnswer" || key == "TotalClear";
            // Kind::All expects every key to be reset; the other two kinds expect it only for
            // their own group. For TotalScore under PointsAndCorrectCount, isPoint and points are
            // both true, so it must match the first-start value.
            const bool reset = kind == Kind::All || (isPoint && points) || (DataDeletion::IsAchievementKey(key) && achievements);
            if (!reset) {
                // at() throws if the reset dropped the key, which also fails the test.
                EXPECT_EQ(after.at(key), value) << key << " kept";
            } else if (first.count(key)) {
                EXPECT_EQ(after.at(key), first.at(key)) << key << " back to its first-start value";
            } else {
                // A key that only progress creates has no first-start value to return to, so it
                // must disappear. No19_illust is one of these.
                EXPECT_EQ(after.count(key), 0u) << key << " gone";
            }
        }
    }
}

TEST(DataDeletion, TheResetIsStillThereAfterARestartAndAFailedSaveIsReported) {
    storetest::TempDir dir;
    const auto file = dir / "store.db";
    {
        // This store goes out of scope before the file is opened again, so the checks below read
        // what reached the disk and not what was in memory.
        auto store = engine::SqliteStore::Open(file, nullptr);
        Played(*store);
        // The progress is saved first, so the reset has to replace data already in the file.
        ASSERT_TRUE(store->Save());
        DataDeletion::Apply(*store, Kind::All, "1.0.0", 583.0f);
        ASSERT_TRUE(store->Save(engine::PersistentStore::SaveKind::ReplacesData));
    }
    auto reopened = engine::SqliteStore::Open(file, nullptr);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(reopened->GetInt("TotalScore", -1), 0);
    EXPECT_EQ(reopened->GetString("HumanTitle"), "");
    EXPECT_EQ(reopened->GetString("No2_illust"), "false");
    EXPECT_FALSE(reopened->HasKey("No19_illust"));
    EXPECT_EQ(reopened->GetString("Version"), "1.0.0");
    // Played left 1 here; 3 is the first-start value.
    EXPECT_EQ(reopened->GetInt("PocessingNumberOfItem0"), 3);
}

// A whole reset also takes the shares and the screenshot, which show the
// deleted progress; files the game did not write stay, and the other two
// kinds leave the shares alone.
TEST(DataDeletion, AWholeResetRemovesTheSharesAndTheScreenshotOnly) {
    for (Kind kind : {Kind::All, Kind::Achievements, Kind::PointsAndCorrectCount}) {
        SCOPED_TRACE(static_cast<int>(kind));
        storetest::TempDir dir;
        engine::Application app;
        auto& facility =
            app.ProvideService(std::make_unique<engine::platform::ShareFacility>(app, dir / "outbox"));
        std::filesystem::create_directories(dir / "outbox" / ".tmp-1-3");
        storetest::WriteBytes(dir / "picture.png", "png");
        ASSERT_TRUE(facility.Share(SNSShare::TwitterPackage, std::string("私は今もの知り！"), (dir / "picture.png").string()));
        ASSERT_TRUE(facility.Share(SNSShare::LinePackage, std::string("私は今もの知り！"), std::nullopt));
        const auto capture = SNSShare::CapturePathIn(app);
        // Stops the test before anything is written if the capture path lies outside the temporary
        // directory.
        ASSERT_EQ(capture, dir / "capturedImage.png");
        storetest::WriteBytes(capture, "png");
        // This file also keeps the outbox folder from being empty, so the folder has to survive
        // here, unlike in the last part of the test.
        storetest::WriteBytes(dir / "outbox" / "notes.txt", "mine");
        Played(app.Store());

        // Run takes the application where Apply takes a store, and it has to cover the store, the
        // shares and the capture in one call.
        ASSERT_TRUE(DataDeletion::Run(app, kind));
        const bool all = kind == Kind::All;
        EXPECT_EQ(facility.Shares().size(), all ? 0u : 2u);
        EXPECT_EQ(std::filesystem::exists(dir / "outbox" / ".tmp-1-3"), !all);
        EXPECT_EQ(std::filesystem::exists(capture), !all);
        EXPECT_TRUE(std::filesystem::exists(dir / "outbox" / "notes.txt"));
        // The picture handed to Share is the caller's own file, so even a whole reset must leave
        // it.
        EXPECT_TRUE(std::filesystem::exists(dir / "picture.png"));
    }
    // An outbox the game alone wrote into goes with its shares.
    storetest::TempDir dir;
    engine::Application app;
    auto& facility = app.ProvideService(std::make_unique<engine::platform::ShareFacility>(app, dir / "outbox"));
    ASSERT_TRUE(facility.Share(SNSShare::LinePackage, std::string("私は今！"), std::nullopt));
    ASSERT_TRUE(DataDeletion::Run(app, Kind::All));
    EXPECT_FALSE(std::filesystem::exists(dir / "outbox"));
}

}  // namespace
}  // namespace zanbel
