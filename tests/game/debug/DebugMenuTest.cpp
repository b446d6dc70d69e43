// The developer menu as --debug-menu runs it: the whole game with the menu
// over it on the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/PersistentWorld.h"
#include "common/SaveDataKey.h"
#include "debug/DebugController.h"
#include "common/DebugData.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/scene/Node.h"
#include "items/ItemData.h"
#include "items/ItemGetDate.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/IllustrationSaveData.h"

using namespace zanbel;
using zanbel::testing::PersistentWorld;

namespace {

// Starts the game with the menu and lets it run a moment before a test touches it. The accessors
// look their objects up anew on every call, so a test may use them again after a scene load. Page
// takes an index from 0 to PageCount - 1 and does not check it.
struct MenuWorld {
    PersistentWorld w{PersistentWorld::Start::GameWithDebugMenu};
    MenuWorld() { w.Host().RunFor(0.1); }
    engine::Application& App() { return w.App(); }
    engine::PersistentStore& Store() { return w.App().Store(); }
    DebugController& Menu() { return *w.App().FindObjectOfType<DebugController>(); }
    DebugData& Data() { return *DebugData::Instance(w.App()); }
    engine::Node& Page(int i) { return *Menu().view.pages[static_cast<std::size_t>(i)]; }
    // What the inventory holds in memory, by item id. Compared with StoredCounts, it shows whether
    // a change also reached the store.
    std::vector<int> Counts() {
        std::vector<int> out;
        for (int id = 0; id < ItemData::ItemTypeCount; ++id)
            out.push_back(ItemData::Instance(App())->GetItem(static_cast<ItemData::ItemType>(id))->PocessingNumber());
        return out;
    }
    // Reads the store directly, past the inventory, with one key per item id, such as
    // "PocessingNumberOfItem0".
    std::vector<int> StoredCounts() {
        std::vector<int> out;
        for (int id = 0; id < ItemData::ItemTypeCount; ++id)
            out.push_back(Store().GetInt("PocessingNumberOfItem" + std::to_string(id)));
        return out;
    }
};

}  // namespace

TEST(DebugMenu, StartsHiddenWithEverySwitchOffAndStaysAcrossSceneLoads) {
    MenuWorld m;
    EXPECT_FALSE(m.w.Host().IsShown("DebugPersistent/DebugWindow"));
    EXPECT_TRUE(m.w.Host().IsShown("DebugPersistent/DebugButton"));
    EXPECT_EQ(m.Menu().currentPageIndex, 0);
    EXPECT_EQ(m.Data().FixedQuizNum, -1);
    EXPECT_FALSE(m.Data().ClearInstantlyFlag);

    ASSERT_EQ(m.w.Host().TapNode("DebugPersistent/DebugButton"), engine::HeadlessHost::TapResult::Tapped);
    EXPECT_TRUE(m.w.Host().IsShown("DebugPersistent/DebugWindow"));
    // The window's backdrop takes the taps meant for the home screen.
    EXPECT_EQ(m.w.Host().TapNode("Canvas/Content/StartButton"), engine::HeadlessHost::TapResult::Blocked);
    // Unlike the home screen's buttons, this one can still be tapped while the window is open, and
    // the second tap closes it.
    ASSERT_EQ(m.w.Host().TapNode("DebugPersistent/DebugButton"), engine::HeadlessHost::TapResult::Tapped);
    EXPECT_FALSE(m.w.Host().IsShown("DebugPersistent/DebugWindow"));

    // An ordinary load replaces the home screen, but the menu's own root has to survive it.
    m.App().Scenes().LoadScene("Quiz");
    m.w.Host().RunFor(0.5);
    EXPECT_EQ(m.w.ActiveScene(), "Quiz");
    EXPECT_TRUE(m.w.Host().IsShown("DebugPersistent/DebugButton"));
}

TEST(DebugMenu, PagesShowOneAtATimeAndTheNextAfterTheLastIsTheFirst) {
    MenuWorld m;
    // Looks at each page's own active flag, because this test never opens the window around the
    // pages.
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < DebugView::PageCount; ++i)
            if (m.Page(i).ActiveSelf()) out.push_back(i);
        return out;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    // From the last page, one step further wraps round to index 0.
    m.Menu().SetPage(DebugView::PageCount - 1);
    EXPECT_EQ(shown(), std::vector<int>{DebugView::PageCount - 1});
    m.Menu().SetNextPage();
    EXPECT_EQ(m.Menu().currentPageIndex, 0);
    EXPECT_EQ(shown(), std::vector<int>{0});
    m.Menu().SetPage(DebugView::PageCount);  // no such page: nothing changes
    EXPECT_EQ(shown(), std::vector<int>{0});
}

TEST(DebugMenu, TheQuizNumberFieldFixesAWholeNumberAndTurnsOffOnOtherText) {
    MenuWorld m;
    engine::InputField& field = *m.Menu().view.quizNumInputField;
    // Setting the text is enough to reach DebugData; no button has to confirm it.
    field.SetText("12");
    EXPECT_TRUE(m.Data().FixedQuizNumFlag);
    EXPECT_EQ(m.Data().FixedQuizNum, 12);
    // 12 is not a question of the shipped files: the menu says it will not come.
    EXPECT_NE(m.Menu().view.fixedQuizState->text.find("12"), std::string::npos);
    field.SetText("");  // emptied: nothing changes
    EXPECT_TRUE(m.Data().FixedQuizNumFlag);
    EXPECT_EQ(m.Data().FixedQuizNum, 12);
    // Text that is no number switches the fixing off and puts back -1, the value from the start,
    // unlike the emptied field above.
    field.SetText("x");
    EXPECT_FALSE(m.Data().FixedQuizNumFlag);
    EXPECT_EQ(m.Data().FixedQuizNum, -1);
}

TEST(DebugMenu, TypingGoesThroughTheFieldFilter) {
    MenuWorld m;
    // The field can take a tap only with the window open and its page showing, so both are set up
    // and a frame runs before the tap.
    m.Menu().OnClickDebugButton();
    m.Menu().SetPage(1);
    m.w.Host().Frame();
    ASSERT_EQ(m.w.Host().TapNode("DebugPersistent/DebugWindow/Window/Pages/Data/Point/PointInputField"),
              engine::HeadlessHost::TapResult::Tapped);
    // The filter drops the "a", leaving "-42"; Backspace makes it "-4", and that is what SetPoint
    // stores as the total score.
    ASSERT_TRUE(m.w.Host().TypeText("-4a2"));
    EXPECT_EQ(m.Menu().view.pointInputField->GetText(), "-42");
    ASSERT_TRUE(m.w.Host().PressKey(engine::EditKey::Backspace));
    ASSERT_TRUE(m.w.Host().PressKey(engine::EditKey::Enter));
    EXPECT_FALSE(m.w.Host().TypeText("9")) << "Enter ends the editing";
    m.Menu().SetPoint();
    EXPECT_EQ(m.Store().GetInt(SaveDataKey::TotalScore), -4);
}

TEST(DebugMenu, AddAll10ItemsOnAFirstStartGivesThirteenOfTheBasicAndTenOfThePlusItems) {
    MenuWorld m;
    m.Menu().OnClickAddAll10Items();
    // A first start holds 3 of each basic item and none of the plus items, so adding 10 gives 13
    // and 10.
    const std::vector<int> expected = {13, 13, 13, 10, 10, 10};
    EXPECT_EQ(m.Counts(), expected);
    EXPECT_EQ(m.StoredCounts(), expected);
    // Nothing is left waiting to be written, so the new counts would survive the game ending here.
    EXPECT_EQ(m.Store().PendingChanges(), 0u);
}

TEST(DebugMenu, ItemGetDayYesterdayMakesBothSpinsAndTheShareBonusAvailable) {
    MenuWorld m;
    ItemGetDate dates(m.App());
    // Marks all three as taken today first, so that the checks below can pass only through the
    // menu's change.
    for (auto type : {ItemGetDate::Type::MovieButton, ItemGetDate::Type::SNSShare, ItemGetDate::Type::Premium})
        dates.UpdateItemGetDate(type);
    m.Menu().SetItemGetDay1DayAgo();
    for (auto type : {ItemGetDate::Type::MovieButton, ItemGetDate::Type::SNSShare, ItemGetDate::Type::Premium})
        EXPECT_FALSE(dates.IsItemGetToday(type)) << static_cast<int>(type);
    // The day before 1 April lies in another month, so the date is really counted back and not
    // just lowered in its last digits.
    EXPECT_EQ(m.Store().GetString(SaveDataKey::ItemGetDateByPremium), "2026/03/31");
}

TEST(DebugMenu, BulkDeletionsLeaveNoOldCountsInTheInventoryToBeWrittenBack) {
    MenuWorld m;
    // Raises the counts above those of a first start, so that any left over in memory would show.
    m.Menu().OnClickAddAll10Items();
    m.Menu().OnClickDeleteAllDataButton();
    EXPECT_EQ(m.Store().PendingChanges(), 0u);
    // The inventory's next save writes what it holds.
    ItemData::Instance(m.App())->Save();
    // Were the inventory still holding the old counts, the save above would bring 13 and 10 back
    // into the emptied store. The deletion must reset the memory too.
    const std::vector<int> firstStart = {3, 3, 3, 0, 0, 0};
    EXPECT_EQ(m.Counts(), firstStart);
    EXPECT_EQ(m.StoredCounts(), firstStart);
    EXPECT_EQ(m.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber), 1);
}

TEST(DebugMenu, ClearIllustrationDataClearsAllEighteen) {
    MenuWorld m;
    // Starts from "true" everywhere, so each "false" below must come from the menu. Clearing
    // writes that word rather than removing the key.
    for (auto key : IllustrationSaveData::All) m.Store().SetString(key, "true");
    m.Menu().ClearIllustrationData();
    for (auto key : IllustrationSaveData::All) EXPECT_EQ(m.Store().GetString(key), "false") << key;
}

TEST(DebugMenu, MaxVolumeIsClampedToTheMixersRangeAndIgnoresText) {
    MenuWorld m;
    struct Case {
        const char* typed;
        float expected;
    };
    // The cases share one world and their order matters. -200 stops at -80 and 15 at 0; the last
    // two are ignored, so the 0 they expect is the one left by "15".
    for (const Case& c : {Case{"-20", -20.0f}, Case{"-200", -80.0f}, Case{"15", 0.0f}, Case{"abc", 0.0f},
                          Case{"", 0.0f}}) {
        m.Menu().view.maxVolumeInputField->SetText(c.typed);
        m.Menu().SetMaxVolume();
        EXPECT_EQ(m.w.Sound().maxMasterVolume, c.expected) << c.typed;
        EXPECT_EQ(m.w.Master(), c.expected) << c.typed;
    }
}

TEST(DebugMenu, WeekdayButtonsReachTheListenersOfLoadedScenesOnly) {
    MenuWorld m;
    // A listener lives as long as its owner, so these two must stay in scope until the button is
    // pressed.
    engine::LifeTokenOwner title, roulette;
    std::vector<std::string> heard;
    m.Data().AddWeekdayListener(title, "Title", [&](int d) { heard.push_back("Title " + std::to_string(d)); });
    m.Data().AddWeekdayListener(roulette, "Roulette", [&](int d) { heard.push_back("Roulette " + std::to_string(d)); });
    {
        // This owner ends with the block, so its listener must stay silent although its scene,
        // Title, is loaded.
        engine::LifeTokenOwner gone;
        m.Data().AddWeekdayListener(gone, "Title", [&](int) { heard.push_back("gone"); });
    }
    m.Menu().SetMondey();
    // Roulette's owner is still alive, but its scene is not loaded, so one entry is heard, with
    // Monday as 1.
    EXPECT_EQ(heard, std::vector<std::string>{"Title 1"});
    EXPECT_EQ(m.Data().WeekdayOverride, 1);
}

TEST(DebugMenu, DeleteCloudDeletesTheSlotAndTellsTheCloudPreviewOnlyWhenTheOpenSucceeds) {
    // Each round builds a world of its own, so the slot and the listener of the first cannot
    // affect the second.
    for (bool openFails : {false, true}) {
        MenuWorld m;
        auto fake = std::make_unique<engine::platform::FakeGameService>();
        // Taken before the move below, which empties the unique_ptr; the service then owns the
        // backend, so the pointer is good only while the service lives.
        auto* backend = fake.get();
        auto& service = m.App().ProvideService(
            std::make_unique<engine::platform::GameService>(m.App(), std::move(fake)));
        engine::LifeTokenOwner owner;
        service.SignIn(owner, [](bool) {});
        // The sign-in answers later, so frames must run before the slot is used.
        m.w.Host().RunFor(0.1);
        backend->slots[DebugController::SaveFileName] = {{DebugController::SaveFileName, "d", "", 3, true}, "abc"};
        if (openFails) backend->Set("open-save", engine::platform::CallMode::Fail);
        int previewsCleared = 0;
        m.Data().AddCloudDeletedListener(owner, [&] { ++previewsCleared; });

        m.Menu().DeleteCloud();
        m.w.Host().RunFor(0.5);
        // When the open fails, the slot stays and no listener is called, so the preview does not
        // claim a deletion that never happened.
        EXPECT_EQ(backend->slots.count(DebugController::SaveFileName), openFails ? 1u : 0u);
        EXPECT_EQ(previewsCleared, openFails ? 0 : 1);
    }
}

TEST(DebugMenu, TheAboutToJumpLeavesOnePlayMissing) {
    MenuWorld m;
    m.Menu().OnClickAboutToAchievement2ClearButton();
    auto& manager = *AchievementDataManager::Instance(m.App());
    // Loads achievement 2 into the manager, which both the gauges and the required play count
    // below are read from.
    manager.ReadInformation(2);
    const auto values = manager.GetAchievementValue();
    EXPECT_LT(values[13], manager.maxGaugeValue);  // plays, at ranks 1-4
    EXPECT_EQ(values[4], manager.maxGaugeValue);
    // The stored plays are one short of what the achievement asks for, so a single further play
    // fills that gauge.
    EXPECT_EQ(m.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), manager.information.totalPlay - 1);
    EXPECT_EQ(m.Store().PendingChanges(), 0u);
}
