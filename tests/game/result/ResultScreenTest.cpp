/*
 * Plays the result screen on the headless host: layout of the answer list, digit rows, review
 * prompt, window sequences, answer search and the way out. Each test writes a play record and a
 * total through ResultWorld::Enter, which loads the scene and runs it for 1.2 s, then taps nodes
 * by path or calls the ResultController directly. Time moves only through RunFor, so a test
 * chooses whether a tap falls inside or after a window's touch delay. Most endings are read from
 * onceClick and from the active scene becoming "Title".
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ResultWorld.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemData.h"
#include "app/NumberImages.h"

namespace zanbel {
namespace {

using testing::ResultWorld;
using Records = std::vector<ResultWorld::Record>;

Records Rows(int n) {
    Records r;
    for (int i = 0; i < n; ++i) r.push_back(ResultWorld::Normal("問" + std::to_string(i), "答" + std::to_string(i), true));
    return r;
}

// Result 0 is a time-up, 1 a clear and 2 a perfect play, as the picture check shows. In this table
// two rows bring the hint after 1 and 2, while a time-up, which shows no posting button, needs
// three.
TEST(ResultScreen, PostingButtonAndScrollHintFollowTheOutcomeAndTheRowCount) {
    struct Case {
        int result, rows;
        bool posting, hint;
    } cases[] = {
        {0, 2, false, false}, {0, 3, false, true}, {1, 1, true, false}, {1, 2, true, true}, {2, 2, true, true},
    };
    for (const auto& c : cases) {
        ResultWorld rw;
        auto& rc = rw.Enter(c.result, 3, Rows(c.rows), 450);
        SCOPED_TRACE(::testing::Message() << "result " << c.result << ", rows " << c.rows);
        EXPECT_EQ(rc.resultNumber, c.result);
        EXPECT_EQ(rc.view.registrationButtonParent->ActiveSelf(), c.posting);
        EXPECT_EQ(rc.IsScrollHintRunning(), c.hint);
        EXPECT_EQ(rc.view.scrollRect->vertical, c.hint) << "a short list stays put";
        EXPECT_EQ(rc.view.resultImage->sprite,
                  c.result == 0 ? rc.view.timeupImage : c.result == 1 ? rc.view.clearImage : rc.view.perfectImage);
        EXPECT_EQ(rc.view.resultAnimator->IsPlaying("Clear"), c.result != 0);
        // onceClick is 1 once the screen is set up, 0 while an open window can be moved on from,
        // and -1 after the way out.
        EXPECT_EQ(rc.onceClick, 1);
    }
}

// The ▲▼ markers bounce beside the list, never over its rows or pictures.
TEST(ResultScreen, TheScrollMarkersStayOutsideTheList) {
    ResultWorld rw;
    auto& rc = rw.Enter(1, 3, Rows(3), 450);
    ASSERT_TRUE(rc.IsScrollHintRunning());
    const engine::Node* viewport = &rc.view.scrollRect->GetNode();
    for (int step = 0; step < 8; ++step) {
        rw.w.Host().RunFor(0.125);  // through one bounce
        // Compared in world coordinates, since the markers and the viewport have different
        // parents.
        const engine::Rect list = viewport->WorldRect();
        for (const auto& arrow : rc.view.triangles->GetNode().Children()) {
            if (!arrow->ActiveInHierarchy()) continue;
            const engine::Rect a = arrow->WorldRect();
            SCOPED_TRACE(arrow->Name() + " at step " + std::to_string(step));
            // A marker passes when it lies wholly before the list's near edge or wholly past its
            // far edge, with half a unit of tolerance.
            EXPECT_TRUE(a.y + a.h <= list.y + 0.5f || a.y >= list.y + list.h - 0.5f)
                << a.y << ".." << a.y + a.h << " against the list's " << list.y << ".." << list.y + list.h;
        }
    }
}

TEST(ResultScreen, AMultiAnswerQuestionGivesARowPerCorrectAnswerWithMarksOnTheChosenOnes) {
    ResultWorld rw;
    ResultWorld::Record multi;
    multi.type = 2;
    multi.questionText = "赤い色のものをすべて選べ";
    multi.correctTexts = {"りんご", "いちご", "トマト"};
    multi.answerTexts = {"トマト", "りんご", "バナナ"};
    multi.judgeResult = "incorrect";
    multi.remarks = "どれも赤く熟します。";
    ResultWorld::Record pictured = ResultWorld::Normal("この絵は何？", "富士山", true);
    pictured.imagesource = rw.w.App().Res().LoadTexture("UI/Button");  // 512 × 352
    auto& rc = rw.Enter(1, 5, {multi, pictured}, 900);

    EXPECT_EQ(rc.AnswerRowCount(), 4);
    engine::Node* content = rc.view.scrollContent;
    engine::Node* first = content->Child("Question1");
    ASSERT_NE(first, nullptr);
    engine::Node* answers = first->Child("Answers");
    ASSERT_EQ(answers->Children().size(), 3u);
    // Rows follow correctTexts, not the order of answering: りんご and トマト were chosen, いちご was not.
    // The wrong pick バナナ gets no row, so the total above is 3 + 1 = 4.
    const bool marks[] = {true, false, true};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(answers->Children()[k]->Child("Mark")->ActiveSelf(), marks[k]) << "row " << k;
    EXPECT_TRUE(first->Child("Remarks")->ActiveSelf());
    EXPECT_FALSE(first->Child("PictureHolder")->ActiveSelf());

    engine::Node* second = content->Child("Question2");
    engine::Node* holder = second->Child("PictureHolder");
    ASSERT_TRUE(holder->ActiveSelf());
    EXPECT_TRUE(holder->GetComponent<engine::Image>()->preserveAspect) << "the picture keeps its shape";
    // The height follows the texture's 512 × 352 shape up to a cap of 460: a width of 512 gives
    // 352, while 800 would give 550 and is held at 460.
    EXPECT_NEAR(holder->rect.h, std::min(460.0f, holder->rect.w * 352.0f / 512.0f), 0.5f);
    EXPECT_FALSE(second->Child("Remarks")->ActiveSelf()) << "no explanation, no box";
    EXPECT_NE(content->Child("ListEnd"), nullptr) << "the hint follows the last block";
    int nexts = 0;
    rw.w.App().ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& n) {
            const auto* t = n.GetComponent<engine::Text>();
            // The conditional takes the whole && chain, so a hidden node with the same text adds
            // nothing.
            nexts += t && t->text == "つぎへ" && n.ActiveInHierarchy() ? 1 : 0;
        });
    });
    EXPECT_EQ(nexts, 1) << "one つぎへ, the bottom bar's";
    EXPECT_GT(second->rect.y, first->rect.y + first->rect.h) << "the blocks are stacked";
}

TEST(ResultScreen, ALongAnswerWrapsAndItsRowGrowsWithEveryPiece) {
    ResultWorld rw;
    std::string answer;
    for (int i = 0; i < 20; ++i) answer += "とても長い答え";  // far wider than one row
    auto& rc = rw.Enter(1, 3, {ResultWorld::Normal("短い答えは？", "短い", true),
                                ResultWorld::Normal("長い答えは？", answer, true)},
                          450);
    engine::Node* content = rc.view.scrollContent;
    engine::Node* shortRow = content->Child("Question1")->Child("Answers")->Child("Answer0");
    engine::Node* longRow = content->Child("Question2")->Child("Answers")->Child("Answer0");
    EXPECT_FLOAT_EQ(shortRow->rect.h, 120.0f) << "one line keeps the tap height";
    EXPECT_GT(longRow->rect.h, shortRow->rect.h);
    // The mark and the search stretch with the label, so a wrapped answer does not leave them at
    // one-line height.
    for (const char* piece : {"Mark", "Label", "Search"})
        EXPECT_FLOAT_EQ(longRow->Child(piece)->rect.h, longRow->rect.h) << piece;
    const engine::Node* label = longRow->Child("Label");
    EXPECT_LT(label->rect.x + label->rect.w, longRow->Child("Search")->rect.x + 1.0f) << "the label leaves the search room";
}

TEST(ResultScreen, DigitRowsClampScoresThatDoNotFit) {
    ResultWorld rw;
    auto& rc = rw.Enter(1, 123456, Rows(1), 12345678);
    auto& digits = *NumberImages::Instance(rw.w.App());
    // True only if each slot is active and shows this digit. A clamped number is all nines, so one
    // digit describes the whole row.
    auto shows = [&](const std::vector<engine::Node*>& row, int digit) {
        for (engine::Node* slot : row) {
            auto* image = slot->GetComponent<engine::Image>();
            if (!slot->ActiveSelf() || image->sprite != digits.numberImageBox_White2[digit]) return false;
        }
        return true;
    };
    // TotalNumberImageObjects carries the score of this play, the second argument of Enter;
    // TotalScoreImageObjects carries the stored total.
    EXPECT_TRUE(shows(rc.TotalNumberImageObjects, 9)) << "123456 shows 99999";
    EXPECT_TRUE(shows(rc.TotalScoreImageObjects, 9)) << "12345678 shows 9999999";
}

// The step is total / 300 in whole numbers, and the flag holds the last step asked at. 630 gives
// 2, above flag 1, so the prompt comes and 2 is stored. 600 also gives 2 but lies exactly on a
// step and is passed over.
TEST(ResultScreen, TheReviewPromptComesOncePerThreeHundredPointsAndNeverAfterATimeUp) {
    struct Case {
        int total, flag, never, result;
        bool prompt;
        int flagAfter;
    } cases[] = {
        {600, 1, 0, 1, false, 1},  // a multiple of 300
        {630, 1, 0, 1, true, 2},
        {630, 2, 0, 1, false, 2},  // already asked for this 300
        {630, 1, 1, 1, false, 1},  // refused for good
        {630, 1, 0, 0, false, 1},  // a time-up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "total " << c.total << ", flag " << c.flag << ", never " << c.never
                                          << ", result " << c.result);
        ResultWorld rw;
        auto& store = rw.w.App().Store();
        store.SetInt("ReviewPointFlg", c.flag);
        store.SetInt("DontShowReviewWindowFlg", c.never);
        auto& rc = rw.Enter(c.result, 3, Rows(1), c.total);
        // With no achievements listed and no new titles, CheckShowWindows goes straight to the
        // review decision.
        rw.Achievements().ResetList();
        rc.CheckShowWindows();
        EXPECT_EQ(rw.Shown(rc.view.reviewWindow), c.prompt);
        EXPECT_EQ(store.GetInt("ReviewPointFlg"), c.flagAfter);
        EXPECT_EQ(rc.onceClick, c.prompt ? 0 : -1);
        if (c.prompt) {
            // Refusing also leaves the screen, so cases with and without a prompt both reach Title
            // below.
            rc.NeverShowWindow();
            EXPECT_EQ(rc.onceClick, -1);
            EXPECT_EQ(store.GetInt("DontShowReviewWindowFlg"), 1);
            EXPECT_EQ(store.PendingChanges(), 0u) << "the refusal is saved by the way out";
        }
        rw.w.Host().RunFor(1.5);
        EXPECT_EQ(rw.Active(), "Title");
    }
}

// Which windows show, tap by tap, for each mix of new titles and achievements.
TEST(ResultScreen, TheFourWindowSequencesEndOnTheHomeScreen) {
    struct Case {
        bool titles, achievements;
    } cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "titles " << c.titles << ", achievements " << c.achievements);
        ResultWorld rw;
        // 100000 is past step 333 and no multiple of 300, so a review would be due. Refusing it
        // beforehand lets each sequence end with its last name window.
        rw.w.App().Store().SetInt("DontShowReviewWindowFlg", 1);
        auto& rc = rw.Enter(1, 3, Rows(1), 100000, c.titles);
        rw.Achievements().ResetList();
        // Added after the scene has loaded, so the screen has to look at the list when Next is
        // tapped, not on entry.
        if (c.achievements) rw.Achievements().AddNameList("はじめてのクリア");
        auto& host = rw.w.Host();
        ASSERT_EQ(host.TapNode("Canvas/Content/BottomBar/NextButton"), engine::HeadlessHost::TapResult::Tapped);
        EXPECT_EQ(rw.Shown(rc.view.titleNameWindow), c.titles);
        EXPECT_EQ(rw.Shown(rc.view.achievementNameWindow), !c.titles && c.achievements);
        if (c.titles) {
            EXPECT_GT(rc.view.titleScrollContent->Children().size(), 0u);
            // A tap inside the delay does nothing: neither window moves on.
            host.TapNode("Canvas/TitleNameWindow");
            rc.CheckShowWindows();
            EXPECT_FALSE(rw.Shown(rc.view.achievementNameWindow));
            // With achievements to follow, onceClick is held at 1 through the delay; without them
            // it is already 0.
            EXPECT_EQ(rc.onceClick, c.achievements ? 1 : 0);
            // 1.1 s outlasts the delay. The next tap then leads on to the achievements, or out of
            // the screen if there are none.
            host.RunFor(1.1);
            host.TapNode("Canvas/TitleNameWindow");
            EXPECT_EQ(rw.Shown(rc.view.achievementNameWindow), c.achievements);
        }
        if (c.achievements) {
            EXPECT_EQ(rc.onceClick, 0);
            host.TapNode("Canvas/AchievementNameWindow");
            EXPECT_EQ(rc.onceClick, 0) << "inside the delay";
            host.RunFor(1.1);
            host.TapNode("Canvas/AchievementNameWindow");
            // One tap is enough to leave; the extra one must not disturb the -1 checked below.
            host.TapNode("Canvas/AchievementNameWindow");
        }
        EXPECT_EQ(rc.onceClick, -1) << "the way out ran";
        EXPECT_FALSE(rc.IsScrollHintRunning());
        host.RunFor(1.5);
        EXPECT_EQ(rw.Active(), "Title");
    }
}

TEST(ResultScreen, ASecondTapWhileTheTitleWindowWaitsLeavesThePlayerAWayOut) {
    ResultWorld rw;
    // 100230 / 300 gives step 334 with 30 left over, so a review is due after both name windows.
    auto& rc = rw.Enter(1, 3, Rows(1), 100230, true);
    rw.Achievements().ResetList();
    rw.Achievements().AddNameList("連続正解");
    rc.CheckShowWindows();
    rc.CheckShowWindows();  // a second tap on the screen during dontTouchWait
    EXPECT_FALSE(rw.Shown(rc.view.achievementNameWindow));
    EXPECT_EQ(rc.onceClick, 1);
    // The second call changed nothing: onceClick drops to 0 through the end of the wait alone, and
    // only then does a tap on the title window lead on.
    rw.w.Host().RunFor(1.1);
    EXPECT_EQ(rc.onceClick, 0);
    rw.w.Host().TapNode("Canvas/TitleNameWindow");
    rw.w.Host().RunFor(1.1);
    rw.w.Host().TapNode("Canvas/AchievementNameWindow");
    ASSERT_TRUE(rw.Shown(rc.view.reviewWindow)) << "100230 asks for a review";
    // Closing the review is the last step of the full chain of titles, achievements and review,
    // and it is what leaves the screen.
    rw.w.Host().TapNode("Canvas/ReviewWindow/Card/Body/Close");
    EXPECT_EQ(rc.onceClick, -1);
    rw.w.Host().RunFor(1.5);
    EXPECT_EQ(rw.Active(), "Title");
}

TEST(ResultScreen, ARowTapSearchesTheUnbrokenAnswerAndNothingWhileAWindowIsOpen) {
    ResultWorld rw;
    // The line break inside 東京都 has to vanish from the query, and & has to become %26, or it would
    // end the q parameter. The new titles give the later call a window to open.
    auto& rc = rw.Enter(1, 3, {ResultWorld::Normal("首都は？", "東京\n都 & 区", true)}, 100230, true);
    const char* row = "Canvas/Content/List/Viewport/ScrollContent/Question1/Answers/Answer0";
    ASSERT_EQ(rw.w.Host().TapNode(row), engine::HeadlessHost::TapResult::Tapped);
    ASSERT_EQ(rw.launched.size(), 1u);
    EXPECT_EQ(rw.launched[0], (std::vector<std::string>{
                                  "xdg-open", "https://www.google.com/search?q=%E6%9D%B1%E4%BA%AC%E9%83%BD%20%26%20%E5%8C%BA"}));
    EXPECT_TRUE(rw.Shown(rc.view.toast)) << "the tap is answered in the game";
    EXPECT_EQ(rc.view.toastText->text, "「東京都 & 区」をブラウザで検索します");
    rw.w.Host().RunFor(3.0);
    EXPECT_FALSE(rw.Shown(rc.view.toast));
    rc.CheckShowWindows();
    ASSERT_TRUE(rw.Shown(rc.view.titleNameWindow));
    // Called directly, so the refusal is shown to come from SearchAnswer itself and not from the
    // window covering the row.
    rc.SearchAnswer("東京都");
    EXPECT_EQ(rw.launched.size(), 1u) << "the title window is open";
}

TEST(ResultScreen, ASearchWithoutABrowserSaysSo) {
    ResultWorld rw;
    // Takes the place of the recording opener that ResultWorld provided; false from the launcher
    // means that nothing was started.
    rw.w.App().ProvideService(std::make_unique<engine::platform::AddressOpener>(
        rw.w.App(), [](const std::vector<std::string>&) { return false; }));  // no browser starts
    rw.Enter(1, 3, {ResultWorld::Normal("首都は？", "東京", true)}, 100, false);
    ASSERT_EQ(rw.w.Host().TapNode("Canvas/Content/List/Viewport/ScrollContent/Question1/Answers/Answer0"),
              engine::HeadlessHost::TapResult::Tapped);
    auto* rc = rw.w.App().FindObjectOfType<ResultController>();
    ASSERT_NE(rc, nullptr);
    EXPECT_TRUE(rw.Shown(rc->view.toast));
    EXPECT_EQ(rc->view.toastText->text, "ブラウザを開けないため、検索できませんでした");
}

TEST(ResultScreen, LeavingSavesAfterTheItemsLoseTheirPlay) {
    ResultWorld rw;
    auto& app = rw.w.App();
    auto& items = *ItemData::Instance(app);
    items.Initialize();
    items.GetItem(ItemData::ItemType::SlowTimeSpeed)->SetRemainingPlayNumber(3);
    items.Save();
    // A time-up rules out the review and Enter has stored the titles, so the single
    // CheckShowWindows below leaves at once.
    auto& rc = rw.Enter(0, 3, Rows(1), 450);
    rw.Achievements().ResetList();
    rc.CheckShowWindows();
    EXPECT_EQ(rc.onceClick, -1);
    // Leaving takes one play off the item, from 3 to 2. This has to come before the store is
    // saved, or the new number would still be pending in the next check.
    EXPECT_EQ(app.Store().GetInt("RemainingPlayNumberOfItem2"), 2);
    EXPECT_EQ(app.Store().PendingChanges(), 0u) << "the expiry is saved, not left pending";
    // The way out also empties the play record.
    EXPECT_TRUE(ResultQuizData::Instance(app)->ReturnResultData().empty());
}

}  // namespace
}  // namespace zanbel

namespace zanbel {
namespace {

// The number a row of digit slots shows: its shown slots' pictures, "…/noD".
int Shown(const std::vector<engine::Node*>& slots) {
    int value = 0;
    bool any = false;
    for (engine::Node* slot : slots) {
        if (!slot->ActiveSelf()) continue;
        const auto* img = slot->GetComponent<engine::Image>();
        if (!img || !img->sprite) continue;
        const std::string& path = img->sprite->Path();
        // The last character of the path is the digit, so slots showing 8, 0, 0, 0 build 8, 80,
        // 800 and 8000. Hidden slots were skipped above and do not shift the number.
        value = value * 10 + (path.back() - '0');
        any = true;
    }
    return any ? value : 0;
}

TEST(ResultScreen, ThePlaysScoreCountsUpAndEndsOnTheScore) {
    ResultWorld rw;
    // Entering runs 1.2 s: the screen has faded in and the count is on its way.
    auto& rc = rw.Enter(1, 8000, Rows(2), 9000);
    const int during = Shown(rc.TotalNumberImageObjects);
    EXPECT_GT(during, 0);
    // Strictly below the score, so a row that jumped to its end value at once would fail here.
    EXPECT_LT(during, 8000);
    int last = during;
    // Twelve steps of 0.05 s add 0.6 s, by which time the count must have finished.
    for (int i = 0; i < 12; ++i) {
        rw.w.Host().RunFor(0.05);
        const int now = Shown(rc.TotalNumberImageObjects);
        EXPECT_GE(now, last) << "it only counts up";
        last = now;
    }
    EXPECT_EQ(last, 8000);
}

}  // namespace
}  // namespace zanbel
