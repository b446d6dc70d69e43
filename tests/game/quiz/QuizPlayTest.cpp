/*
 * Drives whole plays from the first question to the result screen and checks the score, the clock,
 * the chance question, the time extension and what ends up in the store. PlayWorld takes a bank
 * and an optional setup function that prepares the store or services for the play. The tests
 * answer, tap windows and run frames, and set the remaining time by hand where a result depends on
 * it. Five right answers clear a play, and one without a wrong answer is perfect. The clock runs
 * on below zero to -1.0 before the time is up, so many tests set -0.9 to bring that about quickly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlayWorld.h"
#include "../../engine/platform/PlatformWorld.h"
#include "engine/platform/PlayStats.h"
#include "engine/platform/RemoteGameService.h"
#include "common/SaveDataKey.h"
#include "common/DebugData.h"
#include "engine/scene/Input.h"
#include "result/AchievementSaveDataKey.h"
#include "app/NumberImages.h"
#include "result/TitleName.h"

namespace zanbel::testing {
namespace {

using GS = QuizController::GameState;

// ---------------------------------------------------------------------------
// Score.

struct ScoreCase {
    const char* name;
    std::vector<QuizLine> bank;
    int wrongFirst;          // wrong answers before the five right ones
    int storedClears;        // "TotalClear" before the play
    float remaining;         // set just before the fifth right answer
    int chanceAnswer;        // -1 no chance question expected, 0 wrong, 1 right
    // Expected values: result is 1 for a clear and 2 for a perfect play, and chance is 1 when a
    // chance question was asked.
    int score, result, chance;
};

// Takes the list by value and returns it, so calls can be nested to add several questions to one
// bank.
inline std::vector<QuizLine> With(std::vector<QuizLine> lines, QuizLine extra) {
    lines.push_back(std::move(extra));
    return lines;
}

// The chance question's right answer counts among the correct answers, so a
// play with one has six in its time part.
TEST(QuizPlay, ScoreTable) {
    // In the expected scores the first number is the right answers and the second the points for
    // the time left: 5 + 7 for a clear at 12.3 s, and twice that for a perfect play. The chance
    // bonus is added after the doubling: 30 for a hard question, 40 for one with several answers,
    // and 20 when the clear was not perfect. A wrong chance answer brings no bonus and lowers the
    // time points from 7 to 4.
    const std::vector<ScoreCase> cases = {
        {"clear 5 of 6", PlainQuestions(), 1, 0, 12.3f, -1, 5 + 7, 1, 0},
        {"perfect, no chance question in the bank", PlainQuestions(), 0, 0, 12.3f, -1, 24, 2, 0},
        {"perfect + single chance", With(PlainQuestions(), HardQuestion()), 0, 0, 12.3f, 1, 2 * (6 + 7) + 30, 2, 1},
        {"perfect + multi chance", With(PlainQuestions(), MultiQuestion()), 0, 0, 12.3f, 1, 2 * (6 + 7) + 40, 2, 1},
        {"perfect + chance answered wrong", With(PlainQuestions(), HardQuestion()), 0, 0, 12.3f, 0, 2 * (5 + 4), 2, 1},
        {"third clear, not perfect + chance", With(PlainQuestions(), HardQuestion()), 1, 2, 12.3f, 1, 6 + 7 + 20, 1, 1},
        {"clear at -0.5 s", PlainQuestions(), 1, 0, -0.5f, -1, 5 + 1, 1, 0},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w(c.bank, [&](engine::Application& app) { app.Store().SetInt("TotalClear", c.storedClears); });
        // Compared as a difference, so the check holds whatever total the store starts with.
        const int scoreBefore = w.Store().GetInt(SaveDataKey::TotalScore);
        for (int i = 0; i < c.wrongFirst; ++i) w.Answer(false);
        for (int i = 0; i < 4; ++i) w.Answer(true);
        // Waits for the fifth question before setting the time. Otherwise the frames until it
        // opens could take some of the exact value the score depends on.
        w.WaitAnswerable();
        w.Play().Model().SetRemaining(c.remaining);
        w.Answer(true);
        if (c.chanceAnswer >= 0) {
            // The window announces the chance question first, and answers are accepted later, so
            // there are two separate waits.
            ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().chanceWindow); }));
            ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsAnswerable(); }));
            // Exact equality: not one frame may have been taken from the clock since the fifth
            // answer.
            EXPECT_FLOAT_EQ(w.Play().Model().remaningGameTime(), c.remaining);
            // The wrong chance answer costs the penalty from the frozen time.
            w.Answer(c.chanceAnswer == 1);
        }
        ASSERT_TRUE(w.RunUntilState(GS::end));
        EXPECT_EQ(w.Play().Model().score(), c.score);
        EXPECT_EQ(w.Play().Model().Outcome().resultNumber, c.result);
        EXPECT_EQ(w.Play().Model().Outcome().score, c.score);
        EXPECT_EQ(w.Play().Model().Outcome().zanbelChanceFlag, c.chance == 1);
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalScore), scoreBefore + c.score);
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalClear), c.storedClears + 1);
        // Counted once, also when the clear was saved before the chance question.
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 1);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::PerfectCount), c.result == 2 ? 1 : 0);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::OnePlayScore), c.score >= 15 ? 1 : 0) << "rank 1: 15 points";
        // The total includes a right chance answer, so it is 6 in those cases and 5 otherwise.
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalCorrectAnswer), w.Play().Model().totalAnswer());
        EXPECT_EQ(w.App().Faults(), std::vector<std::string>{}) << "a state or clip the play asked for is missing";
    }
}

TEST(QuizPlay, TimeUpScoresTheCorrectAnswersAndDecliningRecordsTheOpenQuestionOnce) {
    PlayWorld w;
    w.Answer(true);
    w.Answer(true);
    w.WaitAnswerable();
    // A tenth of a second more brings the clock to -1.0 and ends the time.
    w.Play().Model().SetRemaining(-0.9f);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
    EXPECT_EQ(w.Play().Model().score(), 2);
    EXPECT_EQ(w.Play().Model().Outcome().resultNumber, ResultQuizData::TimeUpResult);
    // The open question is not recorded while the extension is on offer, because the player may
    // still answer it. Declining closes it as incorrect and makes the third record.
    EXPECT_EQ(w.Record().resultDataList.size(), 2u);
    w.Tap(w.View().rewardClose.Get());
    ASSERT_EQ(w.Record().resultDataList.size(), 3u);
    EXPECT_EQ(w.Record().resultDataList.back().judgeResult, "incorrect");
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalScore), 2);
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalCorrectAnswer), 2);
}

// A penalty that lands the time in (-1.1, -1.0] records the wrong answer; the
// declined extension must not record the same question a second time.
TEST(QuizPlay, PenaltyJustPastTheEndRecordsTheQuestionOnce) {
    PlayWorld w;
    w.Answer(true);
    w.WaitAnswerable();
    // The penalty for the wrong answer takes the clock straight to -1.05, past the end. The
    // question has then been judged already when the extension window opens.
    w.Play().Model().SetRemaining(w.Play().Model().penaltyTime() - 1.05f);
    w.Answer(false);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
    w.Tap(w.View().rewardClose.Get());
    // One right and one wrong answer; a third record would be the same question again.
    ASSERT_EQ(w.Record().resultDataList.size(), 2u);
    EXPECT_EQ(w.Record().resultDataList[1].judgeResult, "incorrect");
}

// ---------------------------------------------------------------------------
// The clock.

TEST(QuizPlay, GaugeWarningEmptyAndTimeUpFollowTheClockWithUnevenFrames) {
    PlayWorld w;
    w.WaitAnswerable();
    QuizController& p = w.Play();
    // The gauge's full width, against which the shrinking bar is measured.
    const float full = p.timerGaugeRTx();
    ASSERT_GT(full, 0);
    // The findings are gathered in flags and checked after the loop, so a fault that lasts many
    // frames is reported once.
    bool warnedEarly = false, warned = false, emptyOk = true, widthOk = true;
    float warnedAt = 100, timeupAt = 100;
    // The longest frame is 0.1 s, which sets the tolerances below: the first frame at or under a
    // threshold can overshoot it by at most that much.
    const float frames[] = {0.004f, 0.05f, 0.021f, 0.1f, 0.013f};
    // The cap ends the loop if the time-up never comes. The five frames add up to 0.188 s, so
    // 20000 of them cover about 752 s.
    for (int i = 0; i < 20000 && p.gameState() == GS::quizStart; ++i) {
        w.App().Step(frames[i % 5]);
        const float left = p.Model().remaningGameTime();
        const bool red = w.Shown(w.View().redWindow);
        if (red && left > p.Model().redFlashTime()) warnedEarly = true;
        if (red && !warned) {
            warned = true;
            warnedAt = left;
        }
        const float width = w.View().timerGauge->rect.w;
        // From zero down to the time-up at -1.0 the bar must stay exactly empty and not take a
        // negative width.
        if (left <= 0 && width != 0) emptyOk = false;
        // The width follows the share of time left: with half of gameTime gone, the bar is half as
        // wide.
        if (left > 0 && std::abs(width - full * left / p.Model().gameTime()) > 0.01f) widthOk = false;
        // The state changes during the step, so this is the clock of the very frame in which the
        // time ran out.
        if (p.gameState() == GS::timeup) timeupAt = left;
    }
    EXPECT_FALSE(warnedEarly);
    EXPECT_TRUE(warned);
    EXPECT_LE(warnedAt, 20.0f);
    // At most one frame of 0.1 s below the threshold of 20, with some room for rounding.
    EXPECT_GT(warnedAt, 19.8f);
    EXPECT_TRUE(emptyOk);
    EXPECT_TRUE(widthOk);
    EXPECT_EQ(p.gameState(), GS::timeup);
    EXPECT_LE(timeupAt, -1.0f);
    EXPECT_GT(timeupAt, -1.11f);
}

TEST(QuizPlay, RedFlashPlaysOnceFromTheStartOfTheWarning) {
    PlayWorld w;
    w.WaitAnswerable();
    // Just above the threshold, so the warning starts after a hundredth of a second and most of
    // the 0.8 s that follow belong to the flash.
    w.Play().Model().SetRemaining(20.01f);
    w.Host().RunFor(0.8);
    ASSERT_TRUE(w.Shown(w.View().redWindow));
    // A state restarted every frame would stay near 0.
    EXPECT_GT(w.View().redWindowAnimator->NormalizedTime(0), 0.5f);
}

// ---------------------------------------------------------------------------
// Chance question trigger.

TEST(QuizPlay, ChanceFollowsEveryThirdClearOrAPerfectPlay) {
    // The clear of this play counts: two stored clears make this the third and five make it the
    // sixth, while three make it the fourth, which brings no chance. A perfect play gets one even
    // as the very first clear.
    struct Case {
        int storedClears;
        bool perfect;
        bool chance;
    };
    for (const Case c : {Case{0, false, false}, Case{2, false, true}, Case{5, false, true}, Case{3, false, false},
                         Case{0, true, true}}) {
        SCOPED_TRACE(c.storedClears);
        PlayWorld w(With(PlainQuestions(), HardQuestion()),
                    [&](engine::Application& app) { app.Store().SetInt("TotalClear", c.storedClears); });
        // One wrong answer is enough to make the play not perfect, which leaves the count of
        // clears as the sole reason for a chance.
        if (!c.perfect) w.Answer(false);
        for (int i = 0; i < 5; ++i) w.Answer(true);
        // Stops at whichever comes first, so the cases without a chance question do not wait for a
        // window that will not open.
        ASSERT_TRUE(w.RunUntil([&] {
            return w.Play().gameState() == GS::end || w.Shown(w.View().chanceWindow);
        }));
        EXPECT_EQ(w.Play().IsZanbelChanceFlagOn(), c.chance);
    }
}

// ---------------------------------------------------------------------------
// Retire, pause.

TEST(QuizPlay, RetireConfirmedTwiceAddsTheCorrectAnswersOnceAndNothingElse) {
    PlayWorld w(PlainQuestions(), [](engine::Application& app) {
        // The stored total must come out unchanged: a retired play gives no score.
        app.Store().SetInt("TotalScore", 40);
        app.Store().SetString("SeenQuizJson", "{}");
    });
    for (int i = 0; i < 3; ++i) w.Answer(true);
    w.WaitAnswerable();
    // Taken after three answers and before the retire, so the later comparison shows that leaving
    // adds nothing to the seen questions.
    const std::string seen = w.Store().GetString(SaveDataKey::SeenQuizJson);
    w.Tap(w.View().retire.Get());
    ASSERT_TRUE(w.Shown(w.View().retireWindow));
    w.Tap(w.View().retireConfirm.Get());
    // A second confirmation, as from a double tap. Were it not ignored, the right answers would be
    // added twice and give 6.
    w.Play().GoBackTitle();
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalCorrectAnswer), 3);
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalScore), 40);
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 0);
    EXPECT_EQ(w.Store().GetString(SaveDataKey::SeenQuizJson), seen);
    EXPECT_EQ(w.Store().PendingChanges(), 0u) << "the retire is saved at once";
    // A retired play leaves no list of answers behind for a result screen.
    EXPECT_TRUE(w.Record().resultDataList.empty());
    // The change of scene takes some time, so the world runs on before the active scene is
    // checked.
    w.Host().RunFor(2);
    EXPECT_EQ(w.World().ActiveScene(), "Title");
}

TEST(QuizPlay, PauseResumesInPlaceWithTheSameLabelsAndTime) {
    PlayWorld w;
    w.WaitAnswerable();
    w.Host().RunFor(0.5);
    // A copy of the labels as they stand now. If resuming shuffled the choices again, the
    // comparison would fail.
    const auto labels = w.Labels();
    const float left = w.Play().Model().remaningGameTime();
    w.Host().PressBack();
    ASSERT_TRUE(w.Shown(w.View().quitWindow));
    w.Host().RunFor(10);
    // Exact equality after ten seconds: the clock stands still behind the window.
    EXPECT_FLOAT_EQ(w.Play().Model().remaningGameTime(), left);
    w.Tap(w.View().quitDecline.Get());
    EXPECT_FALSE(w.Shown(w.View().quitWindow));
    EXPECT_EQ(w.Labels(), labels);
    EXPECT_EQ(w.Play().gameState(), GS::quizStart);
    // The retire window pauses the same way, and K opens the quit window too.
    w.Tap(w.View().retire.Get());
    w.Host().RunFor(3);
    w.Tap(w.View().retireDecline.Get());
    EXPECT_EQ(w.Labels(), labels);
    // A tolerance is needed here, since the clock runs for a few frames between closing one window
    // and opening the next.
    EXPECT_NEAR(w.Play().Model().remaningGameTime(), left, 0.05f);
    w.App().GetInput().QueueKey(engine::Key::K);
    // A queued key takes effect when the next frame is run.
    w.Host().Frame();
    EXPECT_TRUE(w.Shown(w.View().quitWindow));
}

TEST(QuizPlay, ChanceQuestionTimeStaysFrozenThroughPausesAndLongThinking) {
    PlayWorld w(With(PlainQuestions(), MultiQuestion()));
    for (int i = 0; i < 5; ++i) w.Answer(true);
    // The chance flag can be up before the buttons accept input, so both are waited for.
    ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsZanbelChanceFlagOn() && w.Play().IsAnswerable(); }));
    const float left = w.Play().Model().remaningGameTime();
    // Turns on the second choice without deciding, which gives the pause something it could lose.
    w.Play().OnClickMultiAnswerQuizChoice(1);
    w.Host().PressBack();
    // A minute behind the window and another with the question open: neither may move the clock or
    // end the play.
    w.Host().RunFor(60);
    w.Tap(w.View().quitDecline.Get());
    w.Host().RunFor(60);
    EXPECT_EQ(w.Play().gameState(), GS::quizStart);
    EXPECT_FLOAT_EQ(w.Play().Model().remaningGameTime(), left);
    EXPECT_TRUE(w.View().multiAnswer->multiAnswerQuizButtons[1].IsSelected) << "toggles survive the pause";
}

// ---------------------------------------------------------------------------
// Time extension.

TEST(QuizPlay, ExtensionKeepsTheQuestionGivesThirtySecondsAndTheSecondTimeUpEndsAtOnce) {
    PlayWorld w;
    w.Answer(true);
    w.WaitAnswerable();
    // Question and labels are noted before the time runs out, to show that the extension goes on
    // with the same question and does not draw another.
    const std::string question = w.Play().questionTextForResult();
    const auto labels = w.Labels();
    w.Play().Model().SetRemaining(-0.9f);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
    w.Tap(w.View().rewardExtend.Get());
    ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsAnswerable(); }));
    EXPECT_EQ(w.Play().questionTextForResult(), question);
    EXPECT_EQ(w.Labels(), labels);
    // The extension sets a budget of its own, so the gauge is full at 30 s and the warning moves
    // from 20 s to 10 s.
    EXPECT_FLOAT_EQ(w.Play().Model().gameTime(), 30.0f);
    EXPECT_FLOAT_EQ(w.Play().Model().redFlashTime(), 10.0f);
    // Up to a second may pass between the tap and the moment answers are accepted again.
    EXPECT_LE(w.Play().Model().remaningGameTime(), 30.0f);
    EXPECT_GT(w.Play().Model().remaningGameTime(), 29.0f);
    const int scoreBefore = w.Store().GetInt(SaveDataKey::TotalScore);
    // The extension needs about 31 s to run out, 30 down to zero and one more below it, so the
    // wait is allowed 40.
    ASSERT_TRUE(w.RunUntilState(GS::timeup, 40));
    // Saved at the second time-up, before any window.
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalCorrectAnswer), 1);
    // One right answer and no points for time.
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalScore), scoreBefore + 1);
    ASSERT_TRUE(w.RunUntilState(GS::end));
    EXPECT_TRUE(w.Shown(w.View().resultWindow));
    // The extension is offered once per play; the second time-up goes straight to the result.
    EXPECT_FALSE(w.Shown(w.View().rewardWindow));
    // A question recorded at both time-ups would appear twice in the list but once in the set, so
    // equal sizes rule it out.
    std::set<std::string> questions;
    for (const auto& r : w.Record().resultDataList) questions.insert(r.questionText);
    EXPECT_EQ(questions.size(), w.Record().resultDataList.size());
    EXPECT_EQ(w.Record().resultDataList.size(), 2u);
    EXPECT_EQ(w.App().Faults(), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// Leaving for the result, and a bank without questions.

// The play statistics: a finished play hands its answers to the queue as one
// play when the game has a server; a retired play and a game without a
// server hand over nothing.
TEST(QuizPlay, AFinishedPlayQueuesItsAnswersForTheServer) {
    // Declared before the world, so it is destroyed after it: the services still have their folder
    // while they shut down.
    platformtest::TempDir dir;
    // Filled in by the setup function below, which creates the service; the test looks into its
    // queue afterwards.
    engine::platform::PlayStats* stats = nullptr;
    PlayWorld w(PlainQuestions(), [&](engine::Application& app) {
        // An address where nobody listens, and no token: nothing is sent.
        auto& server = app.ProvideService(std::make_unique<engine::platform::ServerConnection>(
            app, engine::platform::ServerOptions{"http://127.0.0.1:9", "", dir / "server-token", {}}));
        // Created after the connection, because it takes a reference to it.
        stats = &app.ProvideService(
            std::make_unique<engine::platform::PlayStats>(app, server, dir / engine::platform::PlayStats::kFileName));
    });
    w.Answer(true);
    w.Answer(false);
    w.WaitAnswerable();
    // The question left open at the time-up. Its number must not turn up among the answers sent.
    const std::int32_t open = w.Bank().GetQuizNumber();
    w.Play().Model().SetRemaining(-0.9f);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
    w.Tap(w.View().rewardClose.Get());
    w.Tap(w.View().resultTap.Get());
    // The whole play is one entry in the queue, however many answers it holds.
    ASSERT_EQ(stats->Waiting().size(), 1u);
    const auto& answers = stats->Waiting()[0].answers;
    ASSERT_EQ(answers.size(), 2u) << "the question open at the time-up was not answered";
    EXPECT_TRUE(answers[0].correct);
    EXPECT_FALSE(answers[1].correct);
    std::set<std::int32_t> numbers;
    for (const auto& a : answers) {
        numbers.insert(a.question);
        // PlainQuestions numbers its questions from 101, so these bounds show that the quiz number
        // is sent and not the row index.
        EXPECT_GE(a.question, 101);
        EXPECT_LE(a.question, 110);
        EXPECT_EQ(a.kind, 1);
        EXPECT_TRUE(a.first) << "a fresh store has met no question";
        EXPECT_TRUE(a.items.empty());
        EXPECT_FALSE(a.choicesRemoved);
        EXPECT_GE(a.time, 0.0);
    }
    EXPECT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers.count(open), 0u);
    // The queue is also kept in a file, so a play that could not be sent yet is not lost with the
    // process.
    EXPECT_TRUE(std::filesystem::exists(dir / engine::platform::PlayStats::kFileName));
}

TEST(QuizPlay, ARetiredPlayOrAGameWithoutServerQueuesNothing) {
    PlayWorld w;
    w.Answer(true);
    EXPECT_TRUE(w.Record().NotedAnswers().empty()) << "no server: no statistics kept";
    platformtest::TempDir dir;
    PlayWorld r(PlainQuestions(), [&](engine::Application& app) {
        auto& server = app.ProvideService(std::make_unique<engine::platform::ServerConnection>(
            app, engine::platform::ServerOptions{"http://127.0.0.1:9", "", dir / "server-token", {}}));
        app.ProvideService(
            std::make_unique<engine::platform::PlayStats>(app, server, dir / engine::platform::PlayStats::kFileName));
    });
    r.Answer(true);
    r.WaitAnswerable();
    // With the service present the answer is noted during the play, which makes the empty lists
    // below a result of the retire.
    EXPECT_EQ(r.Record().NotedAnswers().size(), 1u);
    r.Play().ShowRetire();
    // Leaving for the title drops the noted answers before they reach the queue.
    r.Play().GoBackTitle();
    EXPECT_TRUE(r.Record().NotedAnswers().empty());
    EXPECT_TRUE(r.App().GetService<engine::platform::PlayStats>().Waiting().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / engine::platform::PlayStats::kFileName));
}

TEST(QuizPlay, LeavingForTheResultCountsThePlayAndSavesTheStore) {
    PlayWorld w;
    w.WaitAnswerable();
    w.Play().Model().SetRemaining(-0.9f);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
    // Called while the extension window is still open, where it must do nothing: the player has
    // not yet decided whether the play goes on.
    w.Play().GoToResult();
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 0) << "the extension window is open";
    w.Tap(w.View().rewardClose.Get());
    w.Tap(w.View().resultTap.Get());
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 1);
    EXPECT_EQ(w.Store().PendingChanges(), 0u);
    // Leaving a second time must not count the play again.
    w.Play().GoToResult();
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 1);
    w.Host().RunFor(2);
    EXPECT_EQ(w.World().ActiveScene(), "Result");
}

// The outcome goes with the load of the result screen, which files it where
// the rest of the game reads it: the record's outcome and the title names'
// time left.
TEST(QuizPlay, TheResultScreenGetsThePlaysOutcomeWithItsLoad) {
    PlayWorld w(With(PlainQuestions(), HardQuestion()));
    w.Record().SaveGameResult(ResultQuizData::TimeUpResult, 99, false);  // a stale outcome of an earlier play
    for (int i = 0; i < 4; ++i) w.Answer(true);
    w.WaitAnswerable();
    // Set just before the clearing answer, so the time handed to the result screen is known
    // exactly.
    w.Play().Model().SetRemaining(12.3f);
    w.Answer(true);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().chanceWindow); }));
    w.Answer(true);
    ASSERT_TRUE(w.RunUntilState(GS::end));
    // Kept as a value, so it can still be compared once the Result scene is active.
    const PlayOutcome handed = w.Play().Model().Outcome();
    // Twice six right answers plus 7 time points, and the bonus of 30, make 56. The 12.3 s are the
    // frozen time, which the right chance answer did not reduce.
    EXPECT_EQ(handed, (PlayOutcome{ResultQuizData::PerfectResult, 2 * (6 + 7) + 30, true, 12.3f}));
    w.Tap(w.View().resultTap.Get());
    ASSERT_TRUE(w.RunUntil([&] { return w.World().ActiveScene() == "Result"; }));
    // These fields held the stale values set at the start, so equality proves that the load
    // replaced them.
    EXPECT_EQ(w.Record().resultNumber, handed.resultNumber);
    EXPECT_EQ(w.Record().resultScore, handed.score);
    EXPECT_TRUE(w.Record().zanbelChanceFlag);
    EXPECT_FLOAT_EQ(TitleName::Instance(w.App())->remainingTime, 12.3f);
    EXPECT_EQ(w.App().Faults(), std::vector<std::string>{});
}

// A manager the play needs is named when it is missing, at once, and the
// play does not start half-wired; before, the missing digits or sounds were
// skipped without a word.
TEST(QuizPlay, AMissingManagerIsAFaultAndThePlayDoesNotStart) {
    // The manager is removed in the setup function, before the play looks for it.
    PlayWorld w(PlainQuestions(), [](engine::Application& app) { NumberImages::Instance(app)->Destroy(); });
    w.World().ExpectFault("the play has no NumberImages");
    w.Host().RunFor(3);
    EXPECT_EQ(w.App().Faults(), std::vector<std::string>{"the play has no NumberImages"});
    EXPECT_FALSE(w.Play().IsAnswerable());
    // The play stays in its first state and never opens a question.
    EXPECT_EQ(w.Play().gameState(), GS::gameStart);
}

TEST(QuizPlay, ABankWithoutQuestionsEndsWithAMessage) {
    {
        // A bank with no rows at all shows a message, and its button leads back to the title.
        PlayWorld w(std::vector<QuizLine>{});
        w.Host().RunFor(3);
        EXPECT_TRUE(w.Shown(w.View().messageWindow));
        w.Tap(w.View().messageOk.Get());
        w.Host().RunFor(2);
        EXPECT_EQ(w.World().ActiveScene(), "Title");
    }
    {
        // Only chance questions: no regular question can be asked.
        PlayWorld w(std::vector<QuizLine>{HardQuestion()});
        // The hard question is in the bank, but the regular walk does not accept it. The play ends
        // by itself with the time-up result.
        ASSERT_TRUE(w.RunUntilState(GS::end));
        EXPECT_TRUE(w.Shown(w.View().resultWindow));
        // More time would not help without a question to ask, so no extension is offered.
        EXPECT_FALSE(w.Shown(w.View().rewardWindow));
        EXPECT_EQ(w.Play().Model().Outcome().resultNumber, ResultQuizData::TimeUpResult);
    }
}

// ---------------------------------------------------------------------------
// What reaches the disk, and when.

// Whatever the player does once the result window shows (a closed window, a
// signal, a script that ends there), the play is already on disk whole: the
// totals, the play count, the one-play count and the play day, in one save.
TEST(QuizPlay, AnEndedPlayIsOnDiskWholeWhileTheResultWindowShows) {
    struct Case {
        const char* name;
        bool clear;
        int score;
    };
    for (const Case c : {Case{"perfect clear", true, 2 * (5 + 7)}, Case{"time-up, extension declined", false, 2}}) {
        SCOPED_TRACE(c.name);
        PlayWorld w;
        int saves = 0;
        // Counts saves from here on; those made while the world was being set up are left out.
        w.Store().SetSaveObserver([&](std::size_t) { ++saves; });
        if (c.clear) {
            for (int i = 0; i < 4; ++i) w.Answer(true);
            w.WaitAnswerable();
            w.Play().Model().SetRemaining(12.3f);
            w.Answer(true);
        } else {
            w.Answer(true);
            w.Answer(true);
            w.WaitAnswerable();
            w.Play().Model().SetRemaining(-0.9f);
            ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
            w.Tap(w.View().rewardClose.Get());
        }
        // The state alone is not enough: the check is about the moment when the player can see the
        // result window.
        ASSERT_TRUE(w.RunUntil([&] { return w.Play().gameState() == GS::end && w.Shown(w.View().resultWindow); }));
        EXPECT_EQ(w.Store().PendingChanges(), 0u);
        // A single save means there is no moment at which the disk holds the score without the
        // play count, or the other way round.
        EXPECT_EQ(saves, 1) << "one save holds the play";
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalScore), c.score);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 1);
        // The perfect clear scores 24 and reaches the 15 points of the first rank; the time-up
        // with 2 does not.
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::OnePlayScore), c.score >= 15 ? 1 : 0);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::DayPlayCount), 1);
        EXPECT_EQ(w.Store().GetString(AchievementSaveDataKey::AchievementDate), "2026/04/01");
        // The tap on the result window counts nothing more.
        w.Tap(w.View().resultTap.Get());
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 1);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::OnePlayScore), c.score >= 15 ? 1 : 0);
        EXPECT_EQ(saves, 1);
    }
}

// The play day is the day the play started: a play from 23:59:51 to past
// midnight after a play day on 03/31 counts 04/01 and continues the run.
TEST(QuizPlay, APlayThatRunsPastMidnightCountsTheDayItStarted) {
    PlayWorld w(PlainQuestions(), [](engine::Application& app) {
        // The cast is to a reference, so a world with another kind of clock fails at once with an
        // exception.
        dynamic_cast<engine::ManualClock&>(app.GetClock()).Set({2026, 4, 1, 23, 59, 51});
        app.Store().SetString(AchievementSaveDataKey::AchievementDate, "2026/03/31");
        app.Store().SetInt(AchievementSaveDataKey::ContinuousPlayCount, 1);
        app.Store().SetInt(AchievementSaveDataKey::DayPlayCount, 5);
    });
    w.Answer(true);
    // Midnight passes in the middle of the play, between the first answer and the end.
    dynamic_cast<engine::ManualClock&>(w.App().GetClock()).Set({2026, 4, 2, 0, 0, 9});
    w.WaitAnswerable();
    w.Play().Model().SetRemaining(-0.9f);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().rewardWindow); }));
    w.Tap(w.View().rewardClose.Get());
    w.Tap(w.View().resultTap.Get());
    EXPECT_EQ(w.Store().GetString(AchievementSaveDataKey::AchievementDate), "2026/04/01");
    // 04/01 follows 03/31, so the run grows from 1 to 2. Counting the day of the end, 04/02, would
    // leave a gap of a day in the run.
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::ContinuousPlayCount), 2);
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::DayPlayCount), 6);
}

// Leaving during the chance question keeps the clear it followed, with its
// score without the bonus, the perfect play, the play and its day; only the
// bonus is lost. The clear is saved before the chance question is asked, so
// a closed window or a signal keeps it as well.
TEST(QuizPlay, LeavingDuringTheChanceQuestionKeepsTheClearWithoutItsBonus) {
    // The ways out that are tried. NothingYet does not leave at all and checks what is stored
    // while the question is still open.
    enum class Leave { RetireOnTheQuestion, QuitAfterTheRightAnswer, QuitOnTheQuestion, NothingYet };
    struct Case {
        const char* name;
        Leave leave;
        int correctAnswers;  // in "TotalCorrectAnswer" afterwards
    };
    // 24 points, on top of the 100 already in the store.
    const int clearScore = 2 * (5 + 7);  // perfect, 12.3 s left
    for (const Case c : {Case{"retire on the question", Leave::RetireOnTheQuestion, 5},
                         Case{"quit during the right answer", Leave::QuitAfterTheRightAnswer, 5},
                         Case{"quit window", Leave::QuitOnTheQuestion, 5},
                         Case{"on disk before leaving", Leave::NothingYet, 5}}) {
        SCOPED_TRACE(c.name);
        PlayWorld w(With(PlainQuestions(), HardQuestion()), [](engine::Application& app) {
            app.Store().SetInt(SaveDataKey::TotalScore, 100);
            // An empty record of seen questions, so that any change to it shows.
            app.Store().SetString(SaveDataKey::SeenQuizJson, "{}");
        });
        for (int i = 0; i < 4; ++i) w.Answer(true);
        w.WaitAnswerable();
        w.Play().Model().SetRemaining(12.3f);
        w.Answer(true);
        // From here the clear is complete and the chance question is open, which is the moment
        // each way of leaving starts from.
        ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsZanbelChanceFlagOn() && w.Play().IsAnswerable(); }));
        switch (c.leave) {
            case Leave::RetireOnTheQuestion:
                w.Tap(w.View().retire.Get());
                w.Tap(w.View().retireConfirm.Get());
                break;
            case Leave::QuitAfterTheRightAnswer:
                w.Answer(true);
                // Makes sure the window opens while the right answer is still being shown, before
                // the play has moved on to its end.
                ASSERT_EQ(w.Play().gameState(), GS::correct);
                w.Host().PressBack();
                w.Tap(w.View().quitConfirm.Get());
                break;
            case Leave::QuitOnTheQuestion:
                w.Host().PressBack();
                w.Tap(w.View().quitConfirm.Get());
                break;
            case Leave::NothingYet:
                // No pending change means that the values checked below are already on disk and do
                // not depend on an orderly exit.
                EXPECT_EQ(w.Store().PendingChanges(), 0u) << "the clear is on disk while the question shows";
                break;
        }
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalScore), 100 + clearScore);
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalClear), 1);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::NotContinueClear), 1);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::PerfectCount), 1);
        // Stays at 5 even when the chance question was answered correctly before quitting, since
        // that answer belongs to the part that is lost.
        EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalCorrectAnswer), c.correctAnswers);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::TotalPlayCount), 1);
        // The clear's 24 points reach the 15 of the first rank without the bonus.
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::OnePlayScore), 1);
        EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::DayPlayCount), 1);
        EXPECT_EQ(w.Store().GetString(AchievementSaveDataKey::AchievementDate), "2026/04/01");
        EXPECT_NE(w.Store().GetString(SaveDataKey::SeenQuizJson), "{}") << "the clear's questions count as seen";
    }
}

// The chance question has no clock: its right answer is never a fast one,
// however fast the question before it was answered.
TEST(QuizPlay, TheChanceAnswerIsNeverAFastAnswer) {
    PlayWorld w(With(PlainQuestions(), HardQuestion()));
    for (int i = 0; i < 5; ++i) w.Answer(true);
    ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsZanbelChanceFlagOn() && w.Play().IsAnswerable(); }));
    // Read once the chance question is open, when the five regular answers have been counted.
    const int fast = w.Store().GetInt(AchievementSaveDataKey::CorrectAnswerTime);
    EXPECT_EQ(fast, 5) << "each regular answer came at once";
    // A long wait on the open question. The clock stands still meanwhile, so the time left says
    // nothing about how long this answer took.
    w.Host().RunFor(40);
    w.Answer(true);
    ASSERT_TRUE(w.RunUntilState(GS::end));
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::CorrectAnswerTime), fast);
    // Shows that the answer did count as right, so the unchanged number above is not due to a
    // missed answer.
    EXPECT_EQ(w.Store().GetInt(AchievementSaveDataKey::ZanbelChanceCorrectCount), 1);
}

// Each record carries its question's explanation (column 10) for the result list.
TEST(QuizPlay, EveryRecordCarriesItsQuestionsExplanation) {
    std::vector<QuizLine> lines = PlainQuestions();
    // Explanation and question text end in the same number, so each record can be checked on its
    // own, whatever order the questions came in.
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].remarks = "解説" + std::to_string(i + 1);
    PlayWorld w(lines);
    // One wrong answer first, so records of both outcomes are covered. With five right ones that
    // makes six.
    w.Answer(false);
    for (int i = 0; i < 5; ++i) w.Answer(true);
    ASSERT_TRUE(w.RunUntilState(GS::end));
    ASSERT_EQ(w.Record().resultDataList.size(), 6u);
    for (const auto& r : w.Record().resultDataList) {
        SCOPED_TRACE(r.questionText);
        // Cuts off the fixed beginning of the question text by its length in bytes, which leaves
        // the number.
        const std::string number = r.questionText.substr(std::string("問題").size());
        EXPECT_EQ(r.remarks, "解説" + number);
    }
}

// ---------------------------------------------------------------------------
// Keys.

TEST(QuizPlay, NumberKeysChooseByScreenPlaceAndEnterDecides) {
    PlayWorld w(With(PlainQuestions(), MultiQuestion()));
    w.WaitAnswerable();
    const int right = w.Play().answerBoxIndex();
    // The number keys follow one another in the enumeration, so the place of the right button,
    // counted from zero, is added to the first of them.
    w.App().GetInput().QueueKey(static_cast<engine::Key>(static_cast<unsigned>(engine::Key::Num1) + right));
    w.Host().Frame();
    // The key both chooses and decides: one frame later the answer has been judged.
    EXPECT_EQ(w.Play().gameState(), GS::correct);
    for (int i = 0; i < 4; ++i) w.Answer(true);
    ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsZanbelChanceFlagOn() && w.Play().IsAnswerable(); }));
    auto& buttons = w.View().multiAnswer->multiAnswerQuizButtons;
    // Turns on each correct choice. Several keys queued for one frame must all be handled.
    for (int i = 0; i < 4; ++i)
        if (buttons[i].IsCorrect) w.App().GetInput().QueueKey(static_cast<engine::Key>(1 + i));
    w.Host().Frame();
    // A question with several answers is judged when the player confirms, so Enter follows in a
    // frame of its own.
    w.App().GetInput().QueueKey(engine::Key::Enter);
    w.Host().Frame();
    EXPECT_EQ(w.Play().gameState(), GS::correct);
}

}  // namespace
}  // namespace zanbel::testing

namespace zanbel::testing {
namespace {

using GS = QuizController::GameState;

// The switches are set in the setup function, so they already hold when the play begins.
TEST(QuizPlay, DeveloperSwitches) {
    {
        // A chance at every clear, and only chance questions with several answers.
        PlayWorld w(With(With(PlainQuestions(), HardQuestion()), MultiQuestion()), [](engine::Application& app) {
            DebugData::Instance(app)->ZanbelChanceEveryTimeFlag = true;
            DebugData::Instance(app)->OnlyMultiAnswerQuizFlag = true;
        });
        // The wrong answer makes this a first clear that is not perfect, which by itself brings no
        // chance question. The one that follows is due to the switch.
        w.Answer(false);
        for (int i = 0; i < 5; ++i) w.Answer(true);
        ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsZanbelChanceFlagOn() && w.Play().IsAnswerable(); }));
        // The bank also has a hard question with a single answer, which would do for a chance but
        // must be passed over here.
        EXPECT_EQ(w.Play().currentQuizType(), QuizData::QuizType::MultiAnswer);
    }
    {
        PlayWorld w(PlainQuestions(), [](engine::Application& app) { DebugData::Instance(app)->ClearInstantlyFlag = true; });
        // The play reaches its end without a single answer and is counted as five right ones and a
        // perfect play.
        ASSERT_TRUE(w.RunUntilState(GS::end));
        EXPECT_EQ(w.Play().Model().totalAnswer(), 5);
        EXPECT_EQ(w.Play().Model().Outcome().resultNumber, ResultQuizData::PerfectResult);
    }
}

}  // namespace
}  // namespace zanbel::testing
