/*
 * Runs the whole game headless on its home screen and checks what the player sees, which scene is
 * up and what reaches the store. All tests but the resolution one build a Home, which puts fake
 * platform services into the application before any frame runs. A test then writes store keys or
 * sets the fake's answers, and only after that lets frames run, because the title set-up reads
 * that state as it goes. From there the tests call the TitleController or tap nodes by path, run
 * the host on so that locks, openings and time limits can pass, and look at the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/PersistentWorld.h"
#include "common/SaveDataKey.h"
#include "common/SettingsKey.h"
#include "common/SceneNames.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebView.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Dropdown.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "app/RankingDialog.h"
#include "home/TitleController.h"
#include "items/ItemGetPopup.h"
#include "home/VolumeSlider.h"
#include "items/ItemWindow.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/AchievementWindow.h"

namespace zanbel {
namespace {

using testing::PersistentWorld;
using engine::platform::CallMode;
using Tap = engine::HeadlessHost::TapResult;

// The whole game on its home screen with a fake game service; the store can
// be prepared before the screen's set-up runs (it starts on the next frame).
struct Home {
    // Must stay the first member: app binds to a reference taken from it, and members are built in
    // the order they are declared.
    PersistentWorld w{PersistentWorld::Start::Game};
    engine::Application& app = w.App();
    engine::platform::FakeGameService* fake = nullptr;
    bool online = true;

    Home() {
        engine::platform::PlatformCalls::Of(app);
        // The lambda captures this and reads the flag on each question, so the Home has to stay at
        // its address for as long as the service can ask.
        app.ProvideService(std::make_unique<engine::platform::Reachability>([this] { return online; }));
        auto backend = std::make_unique<engine::platform::FakeGameService>();
        // Taken before the move below hands the backend to the GameService. The pointer owns
        // nothing and is good only while that service keeps the backend.
        fake = backend.get();
        app.ProvideService(std::make_unique<engine::platform::GameService>(app, std::move(backend)));
    }
    // Looked up again on each call, so a test that loads the scene a second time gets the
    // controller that is there now, not a stale reference. The result is dereferenced unchecked,
    // so the title scene has to be loaded.
    TitleController& Title() { return *app.FindObjectOfType<TitleController>(); }
    // The unchecked cast holds only because the world runs on a manual clock; a world with another
    // clock would need a different way to set the day.
    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(app.GetClock()); }
    void Visit() {
        app.Scenes().LoadScene(SceneNames::Title);
        w.Host().RunFor(1.0);
    }
    // A null node counts as not shown, so a test that expects a window to be hidden does not need
    // the node to exist.
    bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }
};

// The same calls are made in three phases: before the set-up, inside the lock that follows it, and
// after the lock. The last phase shows that it was the lock, not a dead button, that kept the
// window shut.
TEST(TitleScreen, TapsBeforeTheSetUpAndWithinItsTouchLockDoNothing) {
    Home h;
    h.w.Host().Frame();
    TitleController& t = h.Title();
    // Before the set-up (under the black cover) and just after it.
    t.ItemButton();
    t.CheckLoadLoadScenes();
    // Stops on the first frame that reports the set-up as done, so the calls below fall at the
    // very start of the touch lock.
    EXPECT_TRUE(h.w.Host().RunUntil([&] { return t.IsSetUp(); }, 2.0));
    t.ItemButton();
    t.OpenOptionWindow();
    t.CheckLoadLoadScenes();
    // Leaves time for a window or scene load that had been started by mistake to become visible
    // before the checks.
    h.w.Host().RunFor(0.3);
    EXPECT_FALSE(t.Screen().itemWindow->IsOpen());
    EXPECT_FALSE(h.Shown(t.Screen().optionWindow));
    EXPECT_EQ(h.w.ActiveScene(), SceneNames::Title);
    h.w.Host().RunFor(0.3);
    // About 0.6 s have passed since the set-up, and the lock must be over by then. A real tap is
    // used, so anything still covering the button would fail the test too.
    ASSERT_EQ(h.w.Host().TapNode("Canvas/Content/MenuTop/ItemButton"), Tap::Tapped);
    EXPECT_TRUE(t.Screen().itemWindow->IsOpen());
}

TEST(TitleScreen, AnOpenWindowOrDialogBlocksEveryGatedButton) {
    Home h;
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    const Opener openers[] = {
        {"settings", [&] { t.OpenOptionWindow(); }},
        {"update dialog", [&] { t.ShowDialogUpdateFound(); }},
        {"deletion window", [&] { t.Screen().deleteDataWindow->Open(); }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        o.open();
        // The result reads the other way round from the name: true means that nothing else is open
        // and a button may act, false that something blocks it.
        EXPECT_FALSE(t.CheckOtherOpenWindow());
        t.ItemButton();
        t.ShowResultWindow();
        t.ShowAchievementWindow();
        t.CreditButton();
        t.OnClickRouletteButton();
        t.CheckLoadLoadScenes();
        // A wrongly started window or scene change needs frames to show, so the checks wait
        // instead of looking straight after the calls.
        h.w.Host().RunFor(0.6);
        EXPECT_FALSE(t.Screen().itemWindow->IsOpen());
        EXPECT_FALSE(h.Shown(t.Screen().resultWindow));
        EXPECT_FALSE(t.Screen().achievementWindow->IsOpen());
        EXPECT_FALSE(h.Shown(t.Screen().creditMainWindow));
        EXPECT_EQ(h.w.ActiveScene(), SceneNames::Title);
        // All three closers run whichever opener was used, so closing something that is already
        // closed must do no harm. The next pass relies on the clear state checked at the end.
        t.CloseOptionWindow();
        t.CloseCloudDialogWIndow();
        t.Screen().deleteDataWindow->Close();
        EXPECT_TRUE(t.CheckOtherOpenWindow());
    }
}

TEST(TitleScreen, AFirstStartMarksInitOnlyWhenTheSignInFailsOrNeverAnswers) {
    struct Case {
        const char* name;
        CallMode signIn;
        bool init;
    };
    for (const Case& c : {Case{"signed in", CallMode::Normal, false}, Case{"refused", CallMode::Fail, true},
                          Case{"never answers", CallMode::Never, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a new Home: the sign-in belongs to the set-up, and an Init key written
        // by one case would still be in the store for the next.
        Home h;
        // Has to come before the first frame, or the set-up could sign in with the fake's default
        // answer.
        h.fake->Set("sign-in", c.signIn);
        // A sign-in that never answers ends at its limit: the screen is set up, not left black.
        ASSERT_TRUE(h.w.Host().RunUntil([&] { return h.Title().IsSetUp(); }, 15.0));
        EXPECT_EQ(h.app.Store().HasKey(SaveDataKey::Init), c.init);
        EXPECT_FALSE(h.w.Fade().IsCovering());
    }
}

TEST(TitleScreen, TheErrorRepairRunsOnceAtRankTwo) {
    struct Case {
        int rank;
        const char* error1;  // nullptr: absent
        int shareCountAfter;
        const char* error1After;
    };
    // The repair lowers the share count and counts it again through the
    // share check, so the count is unchanged; another marker text is left.
    const Case cases[] = {{2, nullptr, 3, "true"}, {2, "false", 3, "true"}, {2, "done", 3, "done"},
                          {1, nullptr, 3, "true"}, {2, "true", 3, "true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " " + (c.error1 ? c.error1 : "(absent)"));
        Home h;
        auto& s = h.app.Store();
        // Both rank numbers and the share count are stored before any frame runs, so the set-up
        // finds them as if left by an earlier session.
        s.SetInt("AchievementMaxNumber", c.rank);
        s.SetInt("AchievementNumber", c.rank);
        s.SetInt("ShareCount", 3);
        // A null leaves the key out altogether, which is a case of its own beside a stored
        // "false".
        if (c.error1) s.SetString("Error1", c.error1);
        h.w.Host().RunFor(1.0);
        EXPECT_EQ(s.GetString("Error1"), c.error1After);
        EXPECT_EQ(s.GetInt("ShareCount"), c.shareCountAfter);
    }
}

TEST(TitleScreen, TheResolutionIsCappedAtTheCanvas) {
    struct Case {
        int w, h, ew, eh;
        bool capped;
    };
    // The aspect ratio is kept and the tighter side decides. For 1440x2960 the height does: 1440 *
    // 1920 / 2960 is 934.05, and the expected width of 935 is that rounded up. A screen smaller
    // than the canvas is not enlarged, and one of exactly its size does not count as capped.
    for (const Case& c : {Case{2160, 3840, 1080, 1920, true}, Case{720, 1280, 720, 1280, false},
                          Case{1440, 2960, 935, 1920, true}, Case{1080, 1920, 1080, 1920, false}}) {
        const auto r = TitleStartUp::CapResolution(c.w, c.h, 1080, 1920);
        EXPECT_EQ(r.width, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.eh) << c.w << "x" << c.h;
        EXPECT_EQ(r.capped, c.capped);
    }
}

TEST(TitleScreen, EachVisitPlaysTheNextTitlePiece) {
    Home h;
    std::vector<std::string> pieces;
    for (int visit = 0; visit < 4; ++visit) {
        // The first pass uses the title scene the world starts in, the later ones load it again.
        // One Home serves all four, since the place in the rotation must carry over from visit to
        // visit; the fourth visit wraps round to the first piece.
        if (visit) h.Visit(); else h.w.Host().RunFor(1.0);
        pieces.push_back(h.Title().CurrentBGMName());
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"Sounds/BGM/TitleBGM1", "Sounds/BGM/TitleBGM2", "Sounds/BGM/TitleBGM3",
                                                 "Sounds/BGM/TitleBGM1"}));
}

TEST(TitleScreen, TheRouletteButtonFollowsTheWeekdayAndTodaysSecondSpin) {
    struct Case {
        const char* name;
        engine::DateTime day;
        bool premiumToday;
        const char* state;
    };
    // A second spin made today outranks the weekday: both days end as Disabled, though without it
    // one is Weekend and the other Highlighted.
    const Case cases[] = {
        {"Sunday", {2026, 4, 5, 9, 0, 0}, false, "Weekend"},
        {"Wednesday", {2026, 4, 1, 9, 0, 0}, false, "Highlighted"},
        {"Sunday after the second spin", {2026, 4, 5, 9, 0, 0}, true, "Disabled"},
        {"Wednesday after the second spin", {2026, 4, 1, 9, 0, 0}, true, "Disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home h;
        h.Clock().Set(c.day);
        // The premium date counts only if it equals the clock's day, so any earlier day stands for
        // no second spin today. Clock and date are both set before the set-up picks the button's
        // state.
        h.app.Store().SetString(SaveDataKey::ItemGetDateByPremium, c.premiumToday ? c.day.DayText() : "2026/03/01");
        h.w.Host().RunFor(1.0);
        EXPECT_EQ(h.Title().Screen().rouletteAnimator->CurrentStateName(), c.state);
    }
    Home h;
    h.w.Host().RunFor(1.0);
    // Overrides the weekday on a running screen without moving the clock. No frame runs before the
    // check, so the animator must change state at once.
    h.Title().DayOfWeekDebug(6);
    EXPECT_EQ(h.Title().Screen().rouletteAnimator->CurrentStateName(), "Weekend");
}

TEST(TitleScreen, TheBackKeyAsksToQuitAndClosesTheCreditsFirst) {
    Home h;
    auto& app = h.app;
    int loads = 0;
    // Stands in for the browser: it counts the attempts and reports each as failed, which lets the
    // test tell a single retry from an endless one.
    app.ProvideService(std::make_unique<engine::platform::WebView>(app, [&](const std::string&) {
        ++loads;
        return false;  // the page never loads
    }));
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    t.CreditButton();
    h.w.Host().RunFor(0.5);
    EXPECT_EQ(loads, 0) << "the credits are shown from the shipped page, without a browser";
    EXPECT_NE(t.Screen().creditText->text.find("SDL2"), std::string::npos) << t.Screen().creditText->text;
    // The credits are made from a page, so a '<' left in the text would mean that a tag came
    // through unconverted.
    EXPECT_EQ(t.Screen().creditText->text.find('<'), std::string::npos) << "no markup";
    // The content has to be taller than the view that clips it, otherwise there would be nothing
    // to scroll.
    EXPECT_GT(t.Screen().creditScroll->content->rect.h, t.Screen().creditScroll->GetNode().rect.h) << "the list scrolls";
    // The web page is the optional link: one retry, not a loop, and the
    // window says when it did not open.
    ASSERT_EQ(h.w.Host().TapNode(t.Screen().creditWeb->GetNode().Path()), Tap::Tapped);
    h.w.Host().RunFor(1.0);
    EXPECT_EQ(loads, 2) << "one retry, not a loop";
    EXPECT_EQ(t.Screen().creditStatus->text, "ウェブページを開けませんでした");
    EXPECT_TRUE(h.Shown(t.Screen().creditMainWindow));
    // One press may do one thing only: this one closes the credits and must not raise the quit
    // question as well. The second press, with nothing left above the screen, raises it.
    h.w.Host().PressBack();
    h.w.Host().RunFor(0.1);
    EXPECT_FALSE(h.Shown(t.Screen().creditMainWindow));
    EXPECT_FALSE(h.Shown(t.Screen().appQuitWindow));
    h.w.Host().PressBack();
    h.w.Host().RunFor(0.1);
    EXPECT_TRUE(h.Shown(t.Screen().appQuitWindow));
    ASSERT_EQ(h.w.Host().TapNode("Canvas/AppQuitWindow/Panel/Body/Content/Buttons/Yes"), Tap::Tapped);
    EXPECT_TRUE(app.QuitRequested());
}

TEST(TitleScreen, TheBackKeyNeitherAsksToQuitUnderAWindowAboveItNorWhileFoldingTheTitleList) {
    Home h;
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    // All cases share one screen, so each closer has to undo its opener fully. A window left open
    // would block the key in the next case and let it pass for the wrong reason.
    const Case cases[] = {
        {"update dialog", [&] { t.ShowDialogUpdateFound(); }, [&] { t.CloseCloudDialogWIndow(); }},
        {"ranking dialog", [&] { t.Screen().rankingDialog->Open(); }, [&] { t.Screen().rankingDialog->Close(); }},
        {"cloud dialog", [&] { t.Cloud()->ShowCloudDialogServerFailure(); },
         [&] { t.Cloud()->view.dialogWindow->SetActive(false); }},
        {"backup window", [&] { t.Cloud()->view.cloudSaveWindow->SetActive(true); },
         [&] { t.Cloud()->CloseCloudSaveWindow(false); }},
        {"title list", [&] {
             t.ShowResultWindow();
             h.w.Host().Frame();
             t.Screen().titleDropdown->Show();
         },
         [&] { t.CloseResultWindow(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        h.w.Host().Frame();
        h.w.Host().PressBack();
        h.w.Host().RunFor(0.1);
        EXPECT_FALSE(h.Shown(t.Screen().appQuitWindow));
        // This matters for the title list, which the key has to fold. In the other cases the list
        // was never unfolded.
        EXPECT_FALSE(t.Screen().titleDropdown->IsExpanded());
        c.close();
        h.w.Host().RunFor(0.1);
        EXPECT_FALSE(h.Shown(t.Screen().appQuitWindow)) << "no question left waiting under the window";
    }
    // With nothing above it the key still asks.
    h.w.Host().PressBack();
    h.w.Host().RunFor(0.1);
    EXPECT_TRUE(h.Shown(t.Screen().appQuitWindow));
}

TEST(TitleScreen, OneRankingRequestAtATime) {
    Home h;
    // The call list is counted from the start of the game, so a sign-in made by the set-up would
    // be counted too. With Init stored the set-up is expected to make none, which leaves the one
    // from the ranking button.
    h.app.Store().SetInt(SaveDataKey::Init, 1);
    h.w.Host().RunFor(1.0);
    // Set after the set-up and before the first press, so the ranking request hangs while the
    // other two buttons are pressed.
    h.fake->Set("sign-in", CallMode::Never);
    TitleController& t = h.Title();
    t.OnClickRankingButton();
    h.w.Host().RunFor(0.6);
    t.OnClickRankingButton();
    t.PlayDataBackupButton();
    // With no answer coming, only the time limit can end the request, and it must do so within 15
    // seconds.
    ASSERT_TRUE(h.w.Host().RunUntil([&] { return !t.RequestRunning(); }, 15.0));
    int signIns = 0;
    // rfind with position 0 matches only at the start of the entry, so this tests for a prefix;
    // the bool adds 0 or 1 to the sum.
    for (const auto& call : h.fake->calls) signIns += call.rfind("sign-in", 0) == 0;
    EXPECT_EQ(signIns, 1);
    // The cover that stops touches during a request must also go when the request ends by its
    // limit, or the screen would stay locked.
    EXPECT_FALSE(h.Shown(t.Screen().preventTouch));
}

TEST(TitleScreen, TheDeletionIsArmedOnlyWhileAChoiceIsOnAndShowsTheNoticeOnlyWhenSaved) {
    Home h;
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    DeleteDataWindow& window = *t.Screen().deleteDataWindow;
    window.Open();
    // The second toggle stands for DeletePointsAndCorrectCount. The choice is held twice, by the
    // window and by its popup, and the popup is what carries out the deletion, so both are
    // checked.
    window.toggles[1]->SetIsOn(true);
    EXPECT_EQ(window.type, DeleteDataWindow::DeleteType::DeletePointsAndCorrectCount);
    EXPECT_EQ(window.popup->DeleteType, DeleteDataWindow::DeleteType::DeletePointsAndCorrectCount);
    EXPECT_TRUE(window.deleteButton->Interactable());
    window.toggles[1]->SetIsOn(false);
    EXPECT_EQ(window.type, DeleteDataWindow::DeleteType::None);
    EXPECT_FALSE(window.deleteButton->Interactable());
    // Calls the handler directly, past the disabled button: the handler itself must refuse to open
    // the popup while the type is None.
    window.OnClickDeleteButton();
    EXPECT_FALSE(window.popup->IsOpen());

    h.app.Store().SetInt(SaveDataKey::TotalScore, 900);
    window.toggles[1]->SetIsOn(true);
    window.OnClickDeleteButton();
    // The cast relies on the world's store being a MemoryStore. From here on each commit is
    // refused, until the flag is cleared below.
    static_cast<engine::MemoryStore&>(h.app.Store()).failCommits = true;
    // The refused save is reported as a fault, so it has to be announced before the click that
    // causes it.
    h.w.ExpectFault("store save refused at DataDeleted");
    window.popup->OnClickYesButton();
    EXPECT_FALSE(window.popup->deletedWindow->ActiveSelf());
    EXPECT_TRUE(window.popup->failedWindow->ActiveSelf());
    h.w.Host().RunFor(2.0);
    static_cast<engine::MemoryStore&>(h.app.Store()).failCommits = false;
    // The toggle is not set again after the failure, so a refused save must leave the choice in
    // force for a second try.
    window.OnClickDeleteButton();
    window.popup->OnClickYesButton();
    EXPECT_TRUE(window.popup->deletedWindow->ActiveSelf());
    h.w.Host().RunFor(0.6);
    EXPECT_FALSE(window.popup->IsOpen());
    EXPECT_TRUE(window.IsOpen()) << "the window stays behind the popup";
    EXPECT_EQ(h.app.Store().GetInt(SaveDataKey::TotalScore), 0);
    // A zero score alone could be a change held in memory; no pending changes means that the
    // deletion was written out.
    EXPECT_EQ(h.app.Store().PendingChanges(), 0u);

    // Opening the window again must drop the earlier choice, so that a deletion is never armed by
    // a selection from the last time.
    window.Open();
    for (const auto& toggle : window.toggles) EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(window.deleteButton->Interactable());
}

// A finger held on a volume track drags the value and its handle along, in
// the window as a player uses it.
TEST(TitleScreen, AVolumeHandleFollowsADragAlongItsTrack) {
    Home h;
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    ASSERT_EQ(h.w.Host().TapNode("Canvas/Content/MenuBottom/OptionButton"), engine::HeadlessHost::TapResult::Tapped);
    // The track's rectangle is read only once, just below, so the window must have come to rest
    // first.
    h.w.Host().RunFor(0.5);
    VolumeSlider& bgm = *t.Screen().bgmVolume;
    ASSERT_NE(bgm.handle.Get(), nullptr);
    const engine::Rect track = bgm.track->WorldRect();
    const auto handleCentre = [&] {
        const engine::Rect r = bgm.handle->WorldRect();
        return r.x + r.w * 0.5f;
    };
    // The press lands in the middle of the track, hence the value 0.5, and the pointer stays down
    // so that the drag can continue from there.
    ASSERT_EQ(h.w.Host().PressNode(bgm.track->Path()), engine::HeadlessHost::TapResult::Tapped);
    EXPECT_NEAR(bgm.Value(), 0.5f, 0.001f) << "the press sets the value at the finger";
    // Three tenths of the track to the left of the middle: 0.5 - 0.3 gives 0.2.
    h.w.Host().DragPointer(-track.w * 0.3f, 0);
    EXPECT_NEAR(bgm.Value(), 0.2f, 0.02f) << "the value follows the held finger";
    // The handle is placed when a frame runs, so its rectangle is compared only after one.
    h.w.Host().Frame();
    EXPECT_NEAR(handleCentre(), track.x + track.w * bgm.Value(), 1.0f) << "the handle sits at the value";
    h.w.Host().ReleasePointer();
    const float kept = bgm.Value();
    // Were the finger still held, this would raise the value from about 0.2 to 0.4.
    h.w.Host().DragPointer(track.w * 0.2f, 0);
    EXPECT_FLOAT_EQ(bgm.Value(), kept) << "a released finger moves nothing";
    EXPECT_NEAR(h.app.Store().GetFloat(SettingsKey::BGMVolume), kept, 0.001f);
    // At full volume half the knob stands past the track's end: a finger on
    // the knob still takes it.
    bgm.SetValue(1.0f);
    // Lets the handle move to the track's end before it is pressed at its own place.
    h.w.Host().Frame();
    ASSERT_EQ(h.w.Host().PressNode(bgm.handle->Path()), engine::HeadlessHost::TapResult::Tapped);
    // The press took the knob at the end of the track, so half a track to the left leads from 1.0
    // to 0.5.
    h.w.Host().DragPointer(-track.w * 0.5f, 0);
    EXPECT_NEAR(bgm.Value(), 0.5f, 0.03f) << "the knob at the end follows the finger";
    h.w.Host().ReleasePointer();
}

// The credits achievement of the first rank counts when the credits were
// shown, with or without a browser.
TEST(TitleScreen, TheCreditsAchievementCountsWhenTheCreditsAreShown) {
    Home h;
    // Puts the player in the first rank before the set-up runs, since this achievement belongs to
    // that rank.
    h.app.Store().SetInt(AchievementSaveDataKey::AchievementMaxNumber, 1);
    h.app.ProvideService(std::make_unique<engine::platform::WebView>(h.app, [](const std::string&) { return false; }));
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    // Pins the starting value, so the rise checked below can come only from opening the credits.
    EXPECT_EQ(h.app.Store().GetFloat(AchievementValueSaveData::No3), 0.0f);
    t.CreditButton();
    h.w.Host().RunFor(0.2);
    ASSERT_FALSE(t.Screen().creditText->text.empty());
    EXPECT_GT(h.app.Store().GetFloat(AchievementValueSaveData::No3), 0.0f);
}

// What the home screen lays over itself leaves its labels readable: the
// toast clears every text of the screen, the achievement window the version.
TEST(TitleScreen, TheToastAndTheAchievementWindowLeaveTheScreensLabelsInSight) {
    Home h;
    h.w.Host().RunFor(1.0);
    TitleController& t = h.Title();
    // Half a unit of slack keeps touching edges and rounding from counting. With a from 0 to 100
    // and b starting at 99.6, 99.6 < 99.5 is false, so they do not overlap.
    const auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
    };
    // The inked part of a label: its lines, not its whole box.
    const auto inked = [&](const engine::Node& n, const engine::Text& text) {
        const auto e = text.DrawnExtent(h.app.TextMetrics(text.bold));
        engine::Rect r = n.WorldRect();
        // Japanese type fills its em square; the gap under the last line is not ink.
        const float size = text.DrawnSize(h.app.TextMetrics(text.bold));
        // The part of a line's height beyond the type size. With size 40, a line height of 48 and
        // a spacing of 1 the gap is 8, so two lines of 96 units count as 88.
        const float gap = h.app.TextMetrics(text.bold).LineHeight(size) * text.lineSpacing - size;
        // Capped at the box, because a text longer than its box can report a larger extent than
        // the room it has.
        const float w = std::min(r.w, e.width), hgt = std::min(r.h, e.height - gap);
        // Left and top need no shift, as the rectangle starts there. A text 120 wide in a box of
        // 200 moves by 40 when centred and by 80 when set to the right.
        if (text.horizontalAlignment == engine::Text::HorizontalAlignment::Center) r.x += (r.w - w) / 2;
        if (text.horizontalAlignment == engine::Text::HorizontalAlignment::Right) r.x += r.w - w;
        if (text.verticalAlignment == engine::Text::VerticalAlignment::Middle) r.y += (r.h - hgt) / 2;
        if (text.verticalAlignment == engine::Text::VerticalAlignment::Bottom) r.y += r.h - hgt;
        return engine::Rect{r.x, r.y, w, hgt};
    };
    engine::Node& content = *t.Screen().canvas->Child("Content");
    // Measured where it stands; the test does not bring up a toast of its own.
    const engine::Rect toast = t.Screen().toast->WorldRect();
    content.Walk([&](engine::Node& n) {
        const auto* text = n.GetComponent<engine::Text>();
        if (!text || text->text.empty() || !n.ActiveInHierarchy()) return;
        EXPECT_FALSE(overlaps(toast, inked(n, *text))) << "the toast covers " << n.Path() << " \"" << text->text << "\"";
    });
    engine::Node* version = content.Find("TopBar/Version");
    ASSERT_NE(version, nullptr);
    h.app.Store().Save();
    t.ShowAchievementWindow();
    h.w.Host().RunFor(0.5);
    ASSERT_TRUE(t.Screen().achievementWindow->IsOpen());
    const engine::Node* panel = t.Screen().achievementWindow->GetNode().Child("Panel");
    ASSERT_NE(panel, nullptr);
    // The version is small type at the very top: its whole line counts, the
    // real face's descent reaches below the em square.
    const auto* versionText = version->GetComponent<engine::Text>();
    engine::Rect line = inked(*version, *versionText);
    // Puts back the height that inked took off. Position and width stay, so the rectangle grows
    // downwards, towards the window.
    line.h = versionText->DrawnExtent(h.app.TextMetrics(false)).height;
    EXPECT_FALSE(overlaps(panel->WorldRect(), line)) << "the achievement window covers the version text";
}

// The popup names what was won, not only its icon and count.
TEST(TitleScreen, TheItemGetPopupNamesTheItem) {
    Home h;
    h.w.Host().RunFor(1.0);
    ItemGetPopup& popup = *h.Title().Screen().itemGetPopup;
    // One plus item and one base item. A second type also shows that the name is set on each
    // opening and not kept from the one before.
    for (const auto type : {ItemData::ItemType::DecreaseChoicesPlus, ItemData::ItemType::SlowTimeSpeed}) {
        popup.StartFlow(popup.OpenItemGetWindow({type, 1}, false));
        // The flow needs a frame to get as far as opening the popup and filling in its name.
        h.w.Host().Frame();
        ASSERT_TRUE(popup.IsOpen());
        ASSERT_NE(popup.itemName.Get(), nullptr);
        EXPECT_EQ(popup.itemName->text, ItemData::DisplayName(type));
        EXPECT_TRUE(popup.itemName->GetNode().ActiveInHierarchy());
        // The popup has to be closed before the next pass opens it for another type.
        popup.ClosePopup(false);
    }
}

}  // namespace
}  // namespace zanbel
