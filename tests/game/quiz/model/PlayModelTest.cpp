/*
 * Drives the rules of one play without a screen: judging, clock, score, chance question and stored
 * totals. A question passes through QuestionComing, QuestionShown and Answer; CheckClear then says
 * whether another question, the chance question or the clear comes next. Counters are returned for
 * the caller to raise, while events go to a listener. CountTotals takes the stored totals and
 * returns them updated, and a later call in the same play corrects what an earlier one added. Time
 * moves by Tick or is set with SetRemaining, so no real clock is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quiz/model/PlayModel.h"

namespace zanbel {
namespace {

using C = PlayModel::Counter;
using GS = PlayModel::GameState;

// Tells whether one call returned the counter. Play::Raised instead counts over the whole play,
// which also catches a counter raised twice.
bool Has(const PlayModel::Counters& counters, C c) {
    return std::find(counters.begin(), counters.end(), c) != counters.end();
}

// A play driven the way the screen drives it, with the stored totals kept here.
struct Play {
    PlayModel model;
    PlayModel::Totals stored;
    std::vector<PlayModel::Counter> raised;
    std::vector<PlayModel::Event::Kind> events;

    explicit Play(PlayModel::Setup setup = Thresholds15()) {
        // The listener is set before Start and keeps the address of this Play, so a copied or
        // moved Play would still report into the old one.
        model.OnEvent([this](const PlayModel::Event& e) { events.push_back(e.kind); });
        model.Start(setup);
    }
    static PlayModel::Setup Thresholds15() {
        PlayModel::Setup s;
        s.thresholds = {3, 200, 15};  // three in a row, 2.00 s, 15 points
        return s;
    }
    void Raise(const PlayModel::Counters& c) { raised.insert(raised.end(), c.begin(), c.end()); }
    // Feeds the stored totals back in, as a save between two counts would. The model remembers
    // what it has already added, so calling this twice in a play does not count the play twice.
    void Count() { stored = model.CountTotals(stored).totals; }
    // Runs a question from start to judgement with no Tick between, so the answer time is 0 and a
    // right answer leaves the clock alone. It does not call CheckClear; tests that need the next
    // step ask for it themselves.
    PlayModel::Judged Ask(bool correct, PlayModel::Question q = {}) {
        model.QuestionComing();
        model.QuestionShown(q);
        PlayModel::Judged j = model.Answer(correct);
        Raise(j.counters);
        return j;
    }
    int Raised(C c) const { return static_cast<int>(std::count(raised.begin(), raised.end(), c)); }
};

// ---------------------------------------------------------------------------
// Score.

struct ScoreCase {
    const char* name;
    // Any wrong answer here also ends the chance of a perfect play, so 0 or 1 chooses between the
    // two kinds of clear.
    int wrongFirst;       // wrong answers before the five right ones
    // Passed to CheckClear, which counts the present clear on top: 2 makes this the third clear
    // and brings the chance question, 1 makes it the second and does not.
    int storedClears;     // "TotalClear" before the play
    // Used by the test alone. The model can answer ChanceDue for a perfect play while the bank has
    // nothing to ask, and the play then goes straight to Clear.
    bool chanceInBank;    // a chance question can be asked
    bool multiChance;     // and it has several answers
    float remaining;      // set just before the fifth right answer
    int chanceAnswer;     // -1 no chance question expected, 0 wrong, 1 right
    int score;
    bool perfect, chance;
};

// The chance question's right answer counts among the correct answers, so a
// play with one has six in its time part.
TEST(PlayModel, ScoreTable) {
    // The time parts fit half the time left, rounded up, and at least 1: 12.3 s gives 7, 7.3 s
    // gives 4 and -0.5 s gives 1. A perfect play doubles answers plus time, and the chance points
    // come after the doubling: 2 * (6 + 7) + 30 = 56. A wrong chance answer costs 5 s, so 12.3
    // becomes 7.3 and the score 2 * (5 + 4) = 18.
    const std::vector<ScoreCase> cases = {
        {"clear 5 of 6", 1, 0, false, false, 12.3f, -1, 5 + 7, false, false},
        {"perfect, no chance question in the bank", 0, 0, false, false, 12.3f, -1, 24, true, false},
        {"perfect + single chance", 0, 0, true, false, 12.3f, 1, 2 * (6 + 7) + 30, true, true},
        {"perfect + multi chance", 0, 0, true, true, 12.3f, 1, 2 * (6 + 7) + 40, true, true},
        {"perfect + chance answered wrong", 0, 0, true, false, 12.3f, 0, 2 * (5 + 4), true, true},
        {"third clear, not perfect + chance", 1, 2, true, false, 12.3f, 1, 6 + 7 + 20, false, true},
        {"third clear, not perfect + multi chance", 1, 2, true, true, 12.3f, 1, 6 + 7 + 30, false, true},
        {"second clear, not perfect: no chance", 1, 1, true, false, 12.3f, -1, 5 + 7, false, false},
        {"clear at -0.5 s", 1, 0, false, false, -0.5f, -1, 5 + 1, false, false},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play p;
        for (int i = 0; i < c.wrongFirst; ++i) p.Ask(false);
        for (int i = 0; i < 4; ++i) {
            p.Ask(true);
            ASSERT_EQ(p.model.CheckClear(c.storedClears, false).next, PlayModel::Next::Question);
        }
        // Set after the earlier answers, so the penalty for a wrong first answer has no part in
        // the score.
        p.model.SetRemaining(c.remaining);
        p.Ask(true);
        const PlayModel::ClearCheck check = p.model.CheckClear(c.storedClears, false);
        // The counters of every step are gathered, because TotalClear may come from a different
        // step when a chance question follows. The check further down wants it exactly once over
        // all of them.
        p.Raise(check.counters);
        const bool asked = check.next == PlayModel::Next::ChanceDue && c.chanceInBank;
        ASSERT_EQ(asked, c.chanceAnswer >= 0);
        if (asked) {
            p.Raise(p.model.StartChance());
            // The clear is counted here already, before the chance question is answered. The Count
            // after Clear must then add just the difference.
            p.Count();
            EXPECT_TRUE(p.model.IsZanbelChanceFlagOn());
            p.model.ChanceQuestionComing(c.multiChance);
            p.model.QuestionShown({c.multiChance, false, false, false});
            // The chance question has no clock: the time stays where it was.
            EXPECT_FLOAT_EQ(p.model.remaningGameTime(), c.remaining);
            // The wrong chance answer costs the penalty from the frozen time.
            p.Raise(p.model.Answer(c.chanceAnswer == 1).counters);
            // Still a perfect or third clear by its numbers, yet the answer is now Clear;
            // otherwise the play would go round in chance questions.
            EXPECT_EQ(p.model.CheckClear(c.storedClears, false).next, PlayModel::Next::Clear)
                << "the chance question is asked once";
        }
        const PlayModel::Cleared cleared = p.model.Clear();
        p.Raise(cleared.counters);
        p.Count();
        EXPECT_EQ(cleared.score, c.score);
        EXPECT_EQ(p.model.score(), c.score);
        EXPECT_EQ(cleared.perfect, c.perfect);
        EXPECT_EQ(p.model.Outcome(), (PlayOutcome{c.perfect ? PlayOutcome::PerfectResult : PlayOutcome::ClearResult,
                                                  c.score, c.chance, p.model.remaningGameTime()}));
        EXPECT_EQ(p.model.IsZanbelChanceFlagOn(), c.chance);
        EXPECT_EQ(p.stored.totalScore, c.score);
        EXPECT_EQ(p.stored.totalCorrectAnswer, p.model.totalAnswer());
        EXPECT_EQ(p.Raised(C::TotalClear), 1);
        // Counted once, also when the clear was counted before the chance question.
        EXPECT_EQ(p.stored.totalPlayCount, 1);
        EXPECT_EQ(p.Raised(C::PerfectCount), c.perfect ? 1 : 0);
        // The scores 12 and 6 stay under the threshold of 15; the others in the table, from 18 up,
        // reach it.
        EXPECT_EQ(p.stored.onePlayScore, c.score >= 15 ? 1 : 0) << "rank 1: 15 points";
        EXPECT_EQ(p.Raised(C::NotContinueClear), 1) << "no extension was taken";
    }
}

TEST(PlayModel, TheDeveloperSwitchAsksTheChanceQuestionOnEveryClear) {
    // One wrong answer and one stored clear rule out both usual reasons for a chance question, a
    // perfect play and a third clear. What differs between the two plays is the second argument
    // alone.
    Play p;
    p.Ask(false);
    for (int i = 0; i < 5; ++i) p.Ask(true);
    EXPECT_EQ(p.model.CheckClear(1, false).next, PlayModel::Next::Clear);
    Play q;
    q.Ask(false);
    for (int i = 0; i < 5; ++i) q.Ask(true);
    EXPECT_EQ(q.model.CheckClear(1, true).next, PlayModel::Next::ChanceDue);
}

// ---------------------------------------------------------------------------
// Time-up, extension and retire.

TEST(PlayModel, TimeUpScoresTheCorrectAnswersAndTheExtensionComesOnce) {
    Play p;
    p.Ask(true);
    p.Ask(true);
    p.model.QuestionComing();
    p.model.QuestionShown({});
    // Time is up at -1.0 and not at 0. The tick of 0.2 takes -0.9 to about -1.1, past that line.
    p.model.SetRemaining(-0.9f);
    EXPECT_FALSE(p.model.TimeIsUp()) << "the gauge shows empty for the last second";
    p.model.Tick(0.2f);
    ASSERT_TRUE(p.model.TimeIsUp());
    PlayModel::TimedUp up = p.model.TimeUp();
    // Two right answers and nothing else: a time-up has no time part in its score.
    EXPECT_EQ(up.score, 2);
    EXPECT_FALSE(up.saveNow) << "an extension may still follow";
    EXPECT_FALSE(up.clearQuestion) << "the clock ran out, not a penalty";
    EXPECT_EQ(p.model.gameState(), GS::timeup);

    ASSERT_TRUE(p.model.TakeExtension());
    EXPECT_FALSE(p.model.TakeExtension()) << "once a play";
    // Taking the extension and refilling the clock are separate steps. The refill also makes 30 s
    // the new full time, so the warning mark drops from 20 s to a third of that, 10 s.
    p.model.Refresh(PlayModel::refreshRemaningTime, true);
    EXPECT_FLOAT_EQ(p.model.remaningGameTime(), 30.0f);
    EXPECT_FLOAT_EQ(p.model.gameTime(), 30.0f);
    EXPECT_FLOAT_EQ(p.model.redFlashTime(), 10.0f);
    // 30 - 20.5 leaves 9.5 s, just under the new mark, although this is a single large tick.
    EXPECT_TRUE(p.model.Tick(20.5f)) << "the warning comes again after an extension";
    p.model.SetRemaining(-1.0f);
    up = p.model.TimeUp();
    EXPECT_TRUE(up.saveNow) << "no second extension: the play is counted now";
}

// A penalty that lands the time in (-1.1, -1.0] records the wrong answer; the
// declined extension must not record the same question a second time.
TEST(PlayModel, APenaltyJustPastTheEndRecordsTheQuestionOnce) {
    Play p;
    p.Ask(true);
    p.model.QuestionComing();
    p.model.QuestionShown({});
    // With the penalty of 5 s the clock is set to 3.95, and the wrong answer takes it to -1.05:
    // time is up, but by less than the -1.1 at which the question is taken away. The second play
    // ends at -1.2, beyond it.
    p.model.SetRemaining(p.model.penaltyTime() - 1.05f);
    const PlayModel::Judged wrong = p.model.Answer(false);
    EXPECT_TRUE(wrong.record);
    EXPECT_TRUE(p.model.TimeIsUp());
    EXPECT_FALSE(p.model.TimeUp().clearQuestion);
    EXPECT_FALSE(p.model.TakeOpenRecord()) << "declining the extension records nothing more";

    Play q;
    q.model.QuestionComing();
    q.model.QuestionShown({});
    q.model.SetRemaining(q.model.penaltyTime() - 1.2f);
    q.model.Answer(false);
    EXPECT_TRUE(q.model.TimeUp().clearQuestion) << "a penalty far past the end takes the question away";
    Play r;
    r.model.QuestionComing();
    r.model.QuestionShown({});
    // No answer was given here, so the question is still open when time runs out. The first call
    // hands it over for recording and closes it.
    r.model.SetRemaining(-1.0f);
    EXPECT_TRUE(r.model.TakeOpenRecord()) << "the question open at the time-up is recorded once";
    EXPECT_FALSE(r.model.TakeOpenRecord());
}

TEST(PlayModel, RetireAddsOnlyTheAnswersNotCountedYet) {
    Play p;
    for (int i = 0; i < 5; ++i) p.Ask(true);
    ASSERT_EQ(p.model.CheckClear(0, false).next, PlayModel::Next::ChanceDue);
    p.model.StartChance();
    // Puts the five right answers into the totals. The chance answer that follows makes six, so
    // Retire has one left to report.
    p.Count();
    EXPECT_EQ(p.stored.totalCorrectAnswer, 5);
    p.model.ChanceQuestionComing(false);
    p.model.QuestionShown({});
    p.model.Answer(true);
    EXPECT_EQ(p.model.Retire(), 1) << "the clear was counted when the chance came";
    EXPECT_EQ(p.model.gameState(), GS::once);
    EXPECT_EQ(p.events.back(), PlayModel::Event::Kind::Ended);
}

TEST(PlayModel, AWrongChanceAnswerCanTakeTheOnePlayCountBack) {
    PlayModel::Setup setup;
    // The one-play threshold is 24, exactly what this clear scores before the chance question, so
    // any loss of time drops it below.
    setup.thresholds = {3, 200, 24};
    Play p(setup);
    for (int i = 0; i < 5; ++i) p.Ask(true);
    p.model.SetRemaining(12.3f);  // a perfect clear: 2 * (5 + 7) = 24 reaches the one-play score
    ASSERT_EQ(p.model.CheckClear(0, false).next, PlayModel::Next::ChanceDue);
    p.model.StartChance();
    // Starting from 4 shows that the later correction takes one off: a count reset to zero would
    // not give 4 again.
    p.stored.onePlayScore = 4;
    p.Count();
    EXPECT_EQ(p.stored.onePlayScore, 5);
    EXPECT_EQ(p.stored.totalScore, 24);
    p.model.ChanceQuestionComing(false);
    p.model.QuestionShown({});
    p.model.Answer(false);
    p.model.Clear();
    p.Count();
    // 12.3 s less the penalty leaves 7.3 s, so the score is 2 * (5 + 4) = 18. The second count
    // replaces the 24 added before; adding on top would give 42.
    EXPECT_EQ(p.stored.totalScore, 18) << "the penalty lowered the clear's score";
    EXPECT_EQ(p.stored.onePlayScore, 4) << "and with it the one-play count";
    EXPECT_EQ(p.stored.totalPlayCount, 1);
}

// ---------------------------------------------------------------------------
// The clock and the items.

TEST(PlayModel, ThePauseHoldsTheClockAndTheItemsSlowOnlyTheTimeLeft) {
    // In the flag lists the third is the slow item and the sixth its plus form. When both are on,
    // the plus scale is used alone and the two are not multiplied.
    struct Case {
        const char* name;
        PlayModel::ItemsInForce items;
        float scale;
    } cases[] = {
        {"no item", {}, 1.0f},
        {"slow", {false, false, true, false, false, false}, 0.7f},
        {"slow plus wins over slow", {false, false, true, false, false, true}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayModel::Setup setup;
        setup.items = c.items;
        setup.slowedTimeScale = 0.7f;
        setup.slowedTimeScalePlus = 0.5f;
        Play p(setup);
        EXPECT_FLOAT_EQ(p.model.timerScale(), c.scale);
        EXPECT_FLOAT_EQ(p.model.redFlashTime(), 20.0f);
        p.model.QuestionComing();
        p.model.QuestionShown({});
        // Six seconds take 4.2 s off the clock at scale 0.7 and 3 s at 0.5, leaving 55.8 and 57.
        // The answer time still grows by the full 6, so a slow item does not make an answer count
        // as quicker.
        p.model.Tick(6.0f);
        EXPECT_NEAR(p.model.remaningGameTime(), 60.0f - 6.0f * c.scale, 1e-4);
        EXPECT_NEAR(p.model.answerTime(), 6.0f, 1e-4) << "the answer time is not scaled";
        p.model.Pause();
        p.model.Tick(10.0f);
        EXPECT_NEAR(p.model.remaningGameTime(), 60.0f - 6.0f * c.scale, 1e-4);
        p.model.Resume();
        // At least 53 s are left in each case, far above the mark of 20, so running on after the
        // pause must not raise the warning.
        EXPECT_FALSE(p.model.Tick(1.0f));
    }
    PlayModel::Setup both;
    // Holds the plain and the plus form of the difficulty and choices items together. The plus
    // flag is then set and the plain one cleared, so a caller finds one of each pair in force.
    both.items = {true, true, false, true, true, false};
    Play p(both);
    EXPECT_TRUE(p.model.decreaseDifficultyPlusFlag());
    EXPECT_FALSE(p.model.decreaseDifficultyFlag());
    EXPECT_TRUE(p.model.decreaseChoicesPlusFlag());
    EXPECT_FALSE(p.model.decreaseChoicesFlag());
}

TEST(PlayModel, TheWarningStartsOnceWhenAThirdOfTheTimeIsLeft) {
    Play p;
    p.model.QuestionComing();
    p.model.QuestionShown({});
    int warnings = 0;
    float warnedAt = 100;
    // The step of 0.037 does not land on 20 exactly: tick 1082 is the first below it, at about
    // 19.97. Time is up near tick 1649, so the loop runs well past the warning and would notice a
    // second one.
    for (int i = 0; i < 2000 && !p.model.TimeIsUp(); ++i)
        if (p.model.Tick(0.037f)) {
            ++warnings;
            warnedAt = p.model.remaningGameTime();
        }
    EXPECT_EQ(warnings, 1);
    EXPECT_LE(warnedAt, 20.0f);
    EXPECT_GT(warnedAt, 20.0f - 0.04f);
}

// ---------------------------------------------------------------------------
// Judging and its counters.

TEST(PlayModel, JudgingRaisesTheCountersOfItsAnswer) {
    // The first flag of a question means several answers and the second a picture. The last two
    // carry the earlier result: {true, false} makes a right answer a revenge, and {true, true}
    // makes a wrong one a regret.
    Play p;
    PlayModel::Judged j = p.Ask(true, {false, true, true, false});
    EXPECT_TRUE(j.revenge) << "right now, wrong last time";
    EXPECT_TRUE(Has(j.counters, C::RevengeCount));
    EXPECT_TRUE(Has(j.counters, C::ImageQuizCorrect));
    EXPECT_TRUE(Has(j.counters, C::CorrectAnswerTime)) << "answered at once";
    EXPECT_FALSE(j.voice);

    p.model.QuestionComing();
    p.model.QuestionShown({true, false, true, true});
    p.model.Tick(2.5f);
    j = p.model.Answer(true);
    EXPECT_TRUE(Has(j.counters, C::MultiAnswerQuizCorrectCount));
    EXPECT_FALSE(Has(j.counters, C::CorrectAnswerTime)) << "2.50 s is over the 2.00 s threshold";
    EXPECT_EQ(j.answerTimeHundredths, 250);
    EXPECT_FALSE(j.revenge);
    EXPECT_TRUE(j.voice) << "two in a row";

    // The run threshold is 3. The counter comes on the third right answer and not on the fourth,
    // so a long run is counted once.
    j = p.Ask(true);
    EXPECT_TRUE(Has(j.counters, C::ContinuousCorrectAnswerCount)) << "the third in a row";
    j = p.Ask(true);
    EXPECT_FALSE(Has(j.counters, C::ContinuousCorrectAnswerCount)) << "counted when the run reaches it, not after";

    j = p.Ask(false, {false, false, true, true});
    EXPECT_TRUE(j.regret);
    EXPECT_EQ(p.model.continuCorrectAnswer(), 0);
    EXPECT_EQ(p.model.perfectChecke(), 0);
    // The 2.5 s tick is the only time that passed in this play; the other 5 s are the penalty,
    // leaving 52.5.
    EXPECT_FLOAT_EQ(p.model.remaningGameTime(), 60.0f - 2.5f - 5.0f);
    EXPECT_EQ(p.model.gameState(), GS::incorrect);
}

TEST(PlayModel, TheChanceQuestionCountsItsOwnWay) {
    Play p;
    for (int i = 0; i < 5; ++i) p.Ask(true);
    ASSERT_EQ(p.model.CheckClear(0, false).next, PlayModel::Next::ChanceDue);
    p.model.StartChance();
    p.model.ChanceQuestionComing(true);
    p.model.QuestionShown({true, false, false, false});
    const PlayModel::Judged j = p.model.Answer(true);
    EXPECT_TRUE(Has(j.counters, C::ZanbelChanceCorrectCount));
    // The answer came with no time passed, which would raise this counter for a regular question.
    EXPECT_FALSE(Has(j.counters, C::CorrectAnswerTime)) << "the chance question has no clock";
    EXPECT_EQ(j.chancePoints, PlayModel::ChancePoint_MultiAnswerQuiz_Perfect);

    Play q;
    for (int i = 0; i < 5; ++i) q.Ask(true);
    q.model.CheckClear(0, false);
    q.model.StartChance();
    q.model.ChanceQuestionComing(false);
    q.model.QuestionShown({});
    q.model.Answer(false);
    // A regular wrong answer sets this value to 0, so the chance question has to be judged by a
    // rule of its own.
    EXPECT_EQ(q.model.perfectChecke(), 1) << "a wrong chance answer keeps the perfect play";
}

TEST(PlayModel, ReportsItsEventsInOrder) {
    using K = PlayModel::Event::Kind;
    Play p;
    std::vector<PlayModel::Event> seen;
    // Set after the constructor has already called Start, so the list begins with the first
    // question.
    p.model.OnEvent([&](const PlayModel::Event& e) { seen.push_back(e); });
    for (int i = 0; i < 5; ++i) p.Ask(true);
    // This perfect play makes a chance question due, but the test goes on to Clear, as a play does
    // when there is none to ask. The check itself adds no event to the list.
    p.model.CheckClear(1, false);
    p.model.Clear();
    p.model.End();
    p.model.Leave();
    p.model.Leave();
    std::vector<K> kinds;
    for (const auto& e : seen) kinds.push_back(e.kind);
    std::vector<K> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back(K::QuestionReady);
        expected.push_back(K::Judged);
    }
    expected.push_back(K::Cleared);
    expected.push_back(K::Ended);
    EXPECT_EQ(kinds, expected) << "leaving twice ends the play once";
    // Five questions with two events each fill places 0 to 9, so place 10 is Cleared. No time has
    // passed, so the full 60 s give 30 and the score is 2 * (5 + 30) = 70.
    EXPECT_EQ(seen[10].score, 2 * (5 + 30));
}

}  // namespace
}  // namespace zanbel
