/*
 * Plays the prize wheel as a user would, on a clock set by hand, and checks the items paid, the
 * days stored and the look of the screen. Wheel starts the whole game, Open goes from the home
 * screen to the wheel, and Spin taps start and stop and waits for the prize popup. The two spins
 * of a day are tracked by two stored dates, the MovieButton date for the first spin and the
 * Premium date for the second. A date other than today's leaves its spin available. The last test
 * feeds reward lines straight to the parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../app/PersistentWorld.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "engine/scene/Node.h"
#include "engine/storage/PersistentStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/PrizeWheel.h"
#include "common/DebugData.h"
#include "items/ItemData.h"
#include "items/ItemGetPopup.h"
#include "items/ItemInfoPanel.h"
#include "items/ItemViewSetting.h"
#include "items/RouletteController.h"
#include "items/RouletteModel.h"

namespace zanbel {
namespace {

using testing::PersistentWorld;
using engine::DateTime;

// Taps go to the touch panels inside the buttons. The tests also use IsShown on these paths to
// tell whether a spin can be started or stopped.
constexpr const char* kStart = "Canvas/Content/Buttons/Premium/StartButton/StartTouchPanel";
constexpr const char* kStop = "Canvas/Content/Buttons/StopButton/StopTouchPanel";
constexpr const char* kPopup = "Canvas/ItemGetPopup";
constexpr const char* kClose = "Canvas/ItemGetPopup/Panel/Content/Close";
constexpr const char* kBack = "Canvas/Content/BackButton";

// The whole game, moved to the wheel screen on a given day.
struct Wheel {
    PersistentWorld w{PersistentWorld::Start::Game};
    engine::Application& app = w.App();

    // The clock is set once the world exists but before Open, so the wheel screen is set up for
    // the given day.
    explicit Wheel(DateTime now = {2026, 4, 2, 9, 0, 0}) {  // a Thursday
        Clock().Set(now);
    }
    // The cast is unchecked and relies on the world giving the application a ManualClock.
    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(app.GetClock()); }
    // Can be called again in the same run after a return to the home screen. A failed ASSERT in
    // here ends only Open, and the calling test goes on.
    void Open() {
        // Reached from the home screen once it has set the stored data up.
        w.Host().RunFor(1.0);
        app.Scenes().LoadScene(SceneNames::Roulette);
        w.Host().RunFor(1.0);
        ASSERT_EQ(w.ActiveScene(), SceneNames::Roulette);
    }
    // Looked up on every call, so after the scene is loaded again the helpers reach the controller
    // present then. Do not keep the reference across a scene change.
    RouletteController& Controller() { return *app.FindObjectOfType<RouletteController>(); }
    engine::PrizeWheel& PrizeWheel() { return *Controller().view.wheelController; }
    const engine::Texture* Count() { return Controller().view.rouletteCount->sprite.get(); }
    // Reads the remaining spins from the picture on screen. An unknown picture gives -1, which no
    // test expects, so it cannot pass as a count.
    int SpinsShown() {
        auto& c = Controller();
        const engine::Texture* t = Count();
        return t == c.rouletteCount2.get() ? 2 : t == c.rouletteCount1.get() ? 1 : t == c.rouletteCount0.get() ? 0 : -1;
    }
    int Held(ItemData::ItemType t) { return ItemData::Instance(app)->GetItem(t)->PocessingNumber(); }
    float Music() { return w.Sound().audioSourceBGM->Volume(); }
    std::string Day(ItemGetDate::Type t) { return app.Store().GetString(ItemGetDate::GetDateKey(t)); }
    // Start tap, stop tap when the stop button shows, then until the popup shows.
    int Spin() {
        EXPECT_EQ(w.Host().TapNode(kStart), engine::HeadlessHost::TapResult::Tapped);
        EXPECT_NEAR(Music(), 1.0f / 3.0f, 1e-6);
        EXPECT_TRUE(w.Host().RunUntil([&] { return w.Host().IsShown(kStop); }, 5.0));
        EXPECT_EQ(w.Host().TapNode(kStop), engine::HeadlessHost::TapResult::Tapped);
        // The seconds given to RunUntil are upper limits, not fixed waits: it goes on as soon as
        // the condition holds.
        EXPECT_TRUE(w.Host().RunUntil([&] { return w.Host().IsShown(kPopup); }, 20.0));
        EXPECT_FLOAT_EQ(Music(), 1.0f);  // back at the stop
        return PrizeWheel().WonSector();
    }
};

TEST(Roulette, TwoSpinsADayEachPayingItsSectorThenHome) {
    Wheel r;
    r.Open();
    EXPECT_EQ(r.SpinsShown(), 2);
    EXPECT_TRUE(r.w.Host().IsShown(kStart));
    auto& model = *r.Controller().rouletteModel;
    // TodayRewards points at one of the model's own weekday settings, so comparing addresses tells
    // which day is in use.
    EXPECT_EQ(model.TodayRewards, &model.Thursday);

    for (int spin = 1; spin <= 2; ++spin) {
        // Every item type is counted before the spin. A prize of 3 must raise its own type by 3
        // and leave the others as they were.
        int before[ItemData::ItemTypeCount];
        for (int t = 0; t < ItemData::ItemTypeCount; ++t) before[t] = r.Held(static_cast<ItemData::ItemType>(t));
        const int k = r.Spin();
        // Stops here on a negative sector, since k is used as an index next.
        ASSERT_GE(k, 0);
        const auto prize = model.GetItem(k);
        for (int t = 0; t < ItemData::ItemTypeCount; ++t) {
            const auto type = static_cast<ItemData::ItemType>(t);
            EXPECT_EQ(r.Held(type), before[t] + (type == prize.ItemType ? prize.Num : 0)) << "spin " << spin;
        }
        // The prize is on storage before the popup shows.
        EXPECT_EQ(r.app.Store().PendingChanges(), 0u);
        // The first spin fills the MovieButton date and the second the Premium date, in that
        // order.
        EXPECT_EQ(r.Day(spin == 1 ? ItemGetDate::Type::MovieButton : ItemGetDate::Type::Premium), "2026/04/02");
        ASSERT_EQ(r.w.Host().TapNode(kClose), engine::HeadlessHost::TapResult::Tapped);
        r.w.Host().RunFor(0.1);
        if (spin == 1) {
            EXPECT_EQ(r.SpinsShown(), 1);
            EXPECT_TRUE(r.w.Host().IsShown(kStart));
            EXPECT_FALSE(r.w.Host().IsShown(kPopup));
            // Closing the first prize turns the wheel back to its start angle, ready for the
            // second spin.
            EXPECT_NEAR(r.PrizeWheel().Angle(), model.FirstReelAngle(), 1e-3);
        }
    }
    // After the second prize is closed the game goes home without another tap. The extra time
    // covers the scene change.
    r.w.Host().RunFor(1.5);
    EXPECT_EQ(r.w.ActiveScene(), SceneNames::Title);

    // Back on the wheel the same day: none left, and the tap area is gone.
    r.Open();
    EXPECT_EQ(r.SpinsShown(), 0);
    EXPECT_FALSE(r.w.Host().IsShown(kStart));
}

TEST(Roulette, ASpinYesterdayLeavesTwoAndTheNextSpinRecordsTheFirstDayAgain) {
    Wheel r;
    // Both dates are stored before Open, so the wheel finds them when it is set up. Being
    // yesterday's, they count as no spin today.
    r.app.Store().SetString(SaveDataKey::ItemGetDateByMovieButton, "2026/04/01");
    r.app.Store().SetString(SaveDataKey::ItemGetDateByPremium, "2026/04/01");
    r.Open();
    EXPECT_EQ(r.SpinsShown(), 2);
    r.Spin();
    EXPECT_EQ(r.Day(ItemGetDate::Type::MovieButton), "2026/04/02");
    // One spin replaces only the first date. The second keeps yesterday's until the second spin of
    // the day.
    EXPECT_EQ(r.Day(ItemGetDate::Type::Premium), "2026/04/01");
}

TEST(Roulette, ASpinAcrossMidnightRecordsTheStartDayAndStillPays) {
    // One second before midnight. Open runs two seconds of frames, yet the start tap still falls
    // on the 2nd because the clock moves only through Set.
    Wheel r({2026, 4, 2, 23, 59, 59});
    r.Open();
    // Adds up all six types because the winning sector, and so the item, is not known before the
    // spin.
    const int before = r.Held(ItemData::ItemType::DecreaseDifficulty) + r.Held(ItemData::ItemType::DecreaseChoices) +
                       r.Held(ItemData::ItemType::SlowTimeSpeed) + r.Held(ItemData::ItemType::DecreaseDifficultyPlus) +
                       r.Held(ItemData::ItemType::DecreaseChoicesPlus) + r.Held(ItemData::ItemType::SlowTimeSpeedPlus);
    ASSERT_EQ(r.w.Host().TapNode(kStart), engine::HeadlessHost::TapResult::Tapped);
    // Midnight passes between the start tap and the prize, so a date read at the prize would be
    // the 3rd.
    r.Clock().Set({2026, 4, 3, 0, 0, 5});
    ASSERT_TRUE(r.w.Host().RunUntil([&] { return r.w.Host().IsShown(kStop); }, 5.0));
    ASSERT_EQ(r.w.Host().TapNode(kStop), engine::HeadlessHost::TapResult::Tapped);
    ASSERT_TRUE(r.w.Host().RunUntil([&] { return r.w.Host().IsShown(kPopup); }, 20.0));
    EXPECT_EQ(r.Day(ItemGetDate::Type::MovieButton), "2026/04/02");
    const auto prize = r.Controller().rouletteModel->GetItem(r.PrizeWheel().WonSector());
    const int after = r.Held(ItemData::ItemType::DecreaseDifficulty) + r.Held(ItemData::ItemType::DecreaseChoices) +
                      r.Held(ItemData::ItemType::SlowTimeSpeed) + r.Held(ItemData::ItemType::DecreaseDifficultyPlus) +
                      r.Held(ItemData::ItemType::DecreaseChoicesPlus) + r.Held(ItemData::ItemType::SlowTimeSpeedPlus);
    EXPECT_EQ(after, before + prize.Num);
    // The start day was yesterday by now: the next visit offers two spins again.
    ASSERT_EQ(r.w.Host().TapNode(kClose), engine::HeadlessHost::TapResult::Tapped);
    r.w.Host().RunFor(0.1);
    EXPECT_EQ(r.SpinsShown(), 2);
}

// Nothing of a spin is written before its prize: a spin cut short (the game
// quit or killed mid-spin, which loses whatever was not saved) leaves the
// day's two spins, and the day goes to storage in the same save as the prize.
TEST(Roulette, ASpinCutShortIsNotSpentAndItsDayIsSavedWithItsPrize) {
    Wheel r;
    r.Open();
    ASSERT_EQ(r.w.Host().TapNode(kStart), engine::HeadlessHost::TapResult::Tapped);
    ASSERT_TRUE(r.w.Host().RunUntil([&] { return r.w.Host().IsShown(kStop); }, 5.0));
    EXPECT_EQ(r.Day(ItemGetDate::Type::MovieButton), "");
    // Loads the scene directly, since the back key and back button are refused during a spin.
    r.app.Scenes().LoadScene(SceneNames::Title);  // the wheel goes mid-spin
    r.w.Host().RunFor(1.0);
    r.Open();
    EXPECT_EQ(r.SpinsShown(), 2);

    // The sum over all types, usable inside the save observer before the prize is known.
    auto total = [&] {
        int n = 0;
        for (int t = 0; t < ItemData::ItemTypeCount; ++t) n += r.Held(static_cast<ItemData::ItemType>(t));
        return n;
    };
    const int before = total();
    std::vector<std::pair<std::string, int>> saved;  // the day and the items held at each save
    // Called at each save. It records the day and the item total as they stand at that moment, so
    // a save holding just one of the two shows up.
    r.app.Store().SetSaveObserver([&](std::size_t) { saved.emplace_back(r.Day(ItemGetDate::Type::MovieButton), total()); });
    const auto prize = r.Controller().rouletteModel->GetItem(r.Spin());
    // Removed before the test ends because the observer refers to locals that are destroyed before
    // the game is.
    r.app.Store().SetSaveObserver({});
    // Without a save the loop below would check nothing and pass.
    ASSERT_FALSE(saved.empty());
    // Compares two yes-or-no answers: the prize is in, the day is in. With 5 items before and a
    // prize of 2, a save of 5 without the day or of 7 with it passes, and 5 with the day fails.
    for (const auto& [day, held] : saved)
        EXPECT_EQ(held == before + prize.Num, day == "2026/04/02") << "a save with the day but not the prize, or back";
    EXPECT_EQ(saved.back().first, "2026/04/02");
}

// The wheel set up again after a prize is set up for the day it is then:
// past midnight, Friday's prizes and look; with a weekday pretended by the
// developer menu, that weekday.
TEST(Roulette, TheWheelSetUpAgainAfterMidnightUsesTheNewDay) {
    // -1 runs without a pretended weekday and 1 pretends Monday.
    for (const int pretended : {-1, 1}) {
        SCOPED_TRACE(pretended);
        Wheel r({2026, 4, 2, 23, 59, 50});  // a Thursday night
        r.Open();
        // Set after Open because it acts on the wheel already loaded, and before the spin so that
        // it is in force when the wheel is set up again.
        if (pretended >= 0) DebugData::Instance(r.app)->SetWeekday(pretended);
        r.Spin();
        r.Clock().Set({2026, 4, 3, 0, 0, 5});  // a Friday
        ASSERT_EQ(r.w.Host().TapNode(kClose), engine::HeadlessHost::TapResult::Tapped);
        // Closing the popup sets the wheel up again, and these frames let that finish before the
        // checks.
        r.w.Host().RunFor(0.1);
        auto& c = r.Controller();
        const int weekday = pretended >= 0 ? pretended : 5;
        EXPECT_EQ(c.rouletteModel->TodayRewards, &c.rouletteModel->SettingOf(weekday));
        // Pretended Monday keeps the normal background although the clock says Friday, so the
        // pretended day decides the look as well as the prizes.
        EXPECT_EQ(c.view.background->sprite, pretended >= 0 ? c.normalBackground : c.specialBackground);
        // Each sector panel must show the new day's item. Checking the model alone would miss
        // panels left with Thursday's icons.
        for (std::size_t k = 0; k < c.view.sectors.size(); ++k) {
            const ItemInfoPanel& panel = *c.view.sectors[k];
            const auto type = c.rouletteModel->SettingOf(weekday).Rewards[k].ItemType;
            EXPECT_EQ(panel._imageIcon->sprite, panel._itemSetting->GetSetting(type)->IconShadow) << "sector " << k;
        }
    }
}

TEST(Roulette, FridayToSundayUseTheWeekendLook) {
    const struct {
        int day;  // April 2026: the 2nd is a Thursday
        bool weekend;
        // Used only to name the day in a failure message. The expected setting comes from the
        // clock's weekday.
        const char* setting;
    } days[] = {{2, false, "Thursday"}, {3, true, "Friday"}, {4, true, "Saturday"}, {5, true, "Sunday"},
                {6, false, "Monday"}};
    for (const auto& d : days) {
        Wheel r({2026, 4, d.day, 12, 0, 0});
        r.Open();
        auto& c = r.Controller();
        EXPECT_EQ(c.view.background->sprite, d.weekend ? c.specialBackground : c.normalBackground) << d.day;
        EXPECT_EQ(c.view.title->sprite, d.weekend ? c.specialTitle : c.normalTitle) << d.day;
        // Rules out a pass where both the shown and the expected picture are null.
        EXPECT_NE(c.view.background->sprite, nullptr);
        const auto& model = *c.rouletteModel;
        EXPECT_EQ(model.TodayRewards, &model.SettingOf(r.Clock().Now().Weekday())) << d.setting;
    }
}

TEST(Roulette, TheDeveloperMenusWeekdaySetsTheWheelUpAsOnThatDay) {
    Wheel r;  // a Thursday
    r.Open();
    auto& c = r.Controller();
    ASSERT_EQ(c.view.background->sprite, c.normalBackground);
    auto* debug = DebugData::Instance(r.app);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->SetWeekday(6), 1);  // Saturday: the listener on the loaded wheel
    // No frame runs between the menu call and this check, so the wheel has to change within the
    // call itself.
    EXPECT_EQ(c.view.background->sprite, c.specialBackground);
    EXPECT_EQ(c.rouletteModel->TodayRewards, &c.rouletteModel->SettingOf(6));
}

// Tries to leave after the start tap and again after the stop tap. Both must be refused, as the
// prize is not yet paid at either point.
TEST(Roulette, LeavingIsRefusedFromTheStartTapUntilThePrizeShows) {
    Wheel r;
    r.Open();
    ASSERT_EQ(r.w.Host().TapNode(kStart), engine::HeadlessHost::TapResult::Tapped);
    r.w.Host().RunFor(0.5);
    r.w.Host().PressBack();
    // The result of the tap is ignored: what counts is that the wheel is still the active scene
    // later on.
    r.w.Host().TapNode(kBack);
    ASSERT_TRUE(r.w.Host().RunUntil([&] { return r.w.Host().IsShown(kStop); }, 5.0));
    ASSERT_EQ(r.w.Host().TapNode(kStop), engine::HeadlessHost::TapResult::Tapped);
    r.w.Host().PressBack();
    ASSERT_TRUE(r.w.Host().RunUntil([&] { return r.w.Host().IsShown(kPopup); }, 20.0));
    EXPECT_EQ(r.w.ActiveScene(), SceneNames::Roulette);
    // With the prize shown, the back key leaves.
    r.w.Host().PressBack();
    r.w.Host().RunFor(1.5);
    EXPECT_EQ(r.w.ActiveScene(), SceneNames::Title);
}

TEST(Roulette, TheStartAngleIsDrawnOncePerRun) {
    Wheel r;
    r.Open();
    const float first = r.Controller().rouletteModel->FirstReelAngle();
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 360.0f);
    // The angle is a whole number of degrees from 0 to 359.
    EXPECT_EQ(first, std::floor(first));
    r.app.Scenes().LoadScene(SceneNames::Title);
    r.w.Host().RunFor(0.2);
    r.Open();
    // Compared exactly because the value must be kept over the visit to the home screen, not drawn
    // again. The wheel's own angle below is allowed a small rounding difference.
    EXPECT_EQ(r.Controller().rouletteModel->FirstReelAngle(), first);
    EXPECT_NEAR(r.PrizeWheel().Angle(), first, 1e-3);
}

TEST(RouletteRewardSetting, TheShippedWeekAndLinesThatDoNotRead) {
    Wheel r;
    r.Open();
    const auto& model = *r.Controller().rouletteModel;
    // Weekdays are numbered with Monday as 1 and Friday as 5, and the index into Rewards is the
    // sector.
    const auto& friday = model.SettingOf(5).Rewards;
    EXPECT_EQ(friday[4].ItemType, ItemData::ItemType::SlowTimeSpeed);
    EXPECT_EQ(friday[4].Num, 3);
    EXPECT_EQ(model.SettingOf(0).Rewards[0].Num, 3);

    // The header line is skipped, a carriage return at the end of a line is accepted, and a line
    // with a bad field is dropped whole without stopping those after it.
    const auto week = RouletteRewardSetting::ParseWeek(
        "Weekday\tSector\tItemType\tNum\n"
        "Monday\t2\t4\t2\r\n"
        "Monday\t9\t1\t1\n"      // no such sector
        "Funday\t0\t1\t1\n"      // no such day
        "Monday\t0\tx\t1\n"      // not a number
        "Monday\t1\t6\t1\n");    // no such item
    EXPECT_EQ(week[1].Rewards[2].ItemType, ItemData::ItemType::DecreaseChoicesPlus);
    EXPECT_EQ(week[1].Rewards[2].Num, 2);
    // No readable line sets these sectors, so they keep the default of one DecreaseDifficulty.
    // Sectors 0 and 1 each have a Monday line that is dropped, which shows that no part of it is
    // applied.
    for (int k : {0, 1, 3}) {
        EXPECT_EQ(week[1].Rewards[static_cast<std::size_t>(k)].ItemType, ItemData::ItemType::DecreaseDifficulty);
        EXPECT_EQ(week[1].Rewards[static_cast<std::size_t>(k)].Num, 1);
    }
}

}  // namespace
}  // namespace zanbel
