/*
 * Holds the rules of one play: the clock, judging, the clear and its chance question, the score
 * and the totals to store. Callers drive it through Start, the question calls, Tick and Answer,
 * then through the clear or time-up calls; it returns what to show or save and tells the listener
 * about main events. Flags such as openQuestionUnrecorded_ and playCounted_, and the saved
 * amounts, keep repeated calls from counting the same thing twice.
 */
#include "quiz/model/PlayModel.h"

#include <algorithm>
#include <cmath>

namespace zanbel {

using GS = PlayModel::GameState;

void PlayModel::Emit(Event::Kind kind, bool correct) {
    if (listener_) listener_(Event{kind, score_, correct});
}

void PlayModel::Start(const Setup& setup) {
    gameState_ = GS::gameStart;
    thresholds_ = setup.thresholds;
    // The order matters: the clock's scale depends on the item flags, and the red mark below on
    // the gameTime_ set by SetRemainingGameTime. A 60-second game gets its mark at 20.
    SetItemFlags(setup.items);
    SetRemainingGameTime(setup.slowedTimeScale, setup.slowedTimeScalePlus);
    questionNumber_ = 1;
    redFlashTime_ = gameTime_ / 3.0f;
}

void PlayModel::SetItemFlags(const ItemsInForce& items) {
    // A Plus item in force replaces its base item.
    decreaseDifficultyPlusFlag_ = items.decreaseDifficultyPlus;
    decreaseChoicesPlusFlag_ = items.decreaseChoicesPlus;
    slowTimeSpeedPlusFlag_ = items.slowTimeSpeedPlus;
    decreaseDifficultyFlag_ = items.decreaseDifficulty && !decreaseDifficultyPlusFlag_;
    decreaseChoicesFlag_ = items.decreaseChoices && !decreaseChoicesPlusFlag_;
    slowTimeSpeedFlag_ = items.slowTimeSpeed && !slowTimeSpeedPlusFlag_;
}

// The scale multiplies the time taken from the clock, so at 0.5 ten real seconds cost five.
void PlayModel::SetRemainingGameTime(float slowedTimeScale, float slowedTimeScalePlus) {
    timerScale_ = 1.0f;
    if (slowTimeSpeedPlusFlag_)
        timerScale_ = slowedTimeScalePlus;
    else if (slowTimeSpeedFlag_)
        timerScale_ = slowedTimeScale;
    gameTime_ = remaningGameTime_;
}

void PlayModel::QuestionComing() {
    gameState_ = GS::gameStart;
    answerTime_ = 0.0f;
}

void PlayModel::ChanceQuestionComing(bool multiAnswer) {
    multiAnswerQuizFlag_ = multiAnswer;
    gameState_ = GS::gameStart;
}

void PlayModel::QuestionShown(const Question& question) {
    question_ = question;
    imageQuizCheck_ = question.image ? 1 : 0;
    openQuestionUnrecorded_ = true;
    gameState_ = GS::quizStart;
    Emit(Event::Kind::QuestionReady);
}

bool PlayModel::Tick(float deltaTime) {
    if (paused_) return false;
    remaningGameTime_ -= deltaTime * timerScale_;
    answerTime_ += deltaTime;
    if (remaningGameTime_ <= redFlashTime_ && !redShown_) {
        redShown_ = true;
        return true;
    }
    return false;
}

bool PlayModel::TakeOpenRecord() {
    // One flag says whether the open question still waits for its record, so
    // no path (a penalty that ends the time, a declined extension) can record
    // it twice.
    if (!openQuestionUnrecorded_) return false;
    openQuestionUnrecorded_ = false;
    return true;
}

PlayModel::Judged PlayModel::Answer(bool correct) {
    Judged j;
    j.correct = correct;
    j.record = TakeOpenRecord();
    if (correct) {
        gameState_ = GS::correct;
        chanceAnserCheker_ = true;
        ++totalAnswer_;
        ++continuCorrectAnswer_;
        // True on the third right answer of the play, or on one that directly follows another.
        // Right, wrong, right, wrong, right gives it on the last alone.
        j.voice = totalAnswer_ == 3 || continuCorrectAnswer_ > 1;
        // Equality rather than at least, so a streak that runs past the threshold is counted once.
        if (continuCorrectAnswer_ == thresholds_.continuesClearNumber)
            j.counters.push_back(Counter::ContinuousCorrectAnswerCount);
        if (imageQuizCheck_ == 1) j.counters.push_back(Counter::ImageQuizCorrect);
        if (IsZanbelChanceFlagOn()) j.counters.push_back(Counter::ZanbelChanceCorrectCount);
        if (question_.multiAnswer) j.counters.push_back(Counter::MultiAnswerQuizCorrectCount);
        // Rounded down to whole hundredths: 3.279 seconds becomes 327, and a threshold of 327
        // still counts as fast.
        j.answerTimeHundredths = static_cast<std::int32_t>(std::floor(answerTime_ * 100.0f));
        // The chance question has no clock: answerTime still holds the previous
        // question's time, so the bonus answer is never a fast answer.
        if (!IsZanbelChanceFlagOn() && thresholds_.answerTime >= j.answerTimeHundredths)
            j.counters.push_back(Counter::CorrectAnswerTime);
        if (IsZanbelChanceFlagOn())
            j.chancePoints = IsPerfect() ? (multiAnswerQuizFlag_ ? ChancePoint_MultiAnswerQuiz_Perfect : ChancePoint_Perfect)
                                         : (multiAnswerQuizFlag_ ? ChancePoint_MultiAnswerQuiz_Clear : ChancePoint_Clear);
        j.revenge = question_.seen && !question_.lastTimeCorrect;
        if (j.revenge) j.counters.push_back(Counter::RevengeCount);
    } else {
        gameState_ = GS::incorrect;
        chanceAnserCheker_ = false;
        continuCorrectAnswer_ = 0;
        // A wrong chance answer leaves perfectChecke_ untouched, but still pays the time penalty
        // below, which can take the clock under zero.
        if (!IsZanbelChanceFlagOn()) --perfectChecke_;
        j.regret = question_.seen && question_.lastTimeCorrect;
        remaningGameTime_ -= penaltyTime_;
    }
    Emit(Event::Kind::Judged, correct);
    return j;
}

// The stored total does not include this clear yet, hence the + 1: with 5 stored this is the
// sixth, and 6 % 3 == 0 makes the chance due. chanceAsked_ lets this happen once per play; a later
// call answers Clear with no counters.
PlayModel::ClearCheck PlayModel::CheckClear(std::int32_t storedTotalClear, bool chanceEveryTime) {
    ClearCheck check;
    if (!ClearReached()) return check;
    check.next = Next::Clear;
    if (chanceChecker_ == 1 && !chanceAsked_) {
        chanceAsked_ = true;
        if (viewCount_ == 1) check.counters.push_back(Counter::NotContinueClear);
        check.counters.push_back(Counter::TotalClear);
        const std::int32_t totalClear = storedTotalClear + 1;
        if (chanceEveryTime || IsPerfect() || totalClear % 3 == 0) check.next = Next::ChanceDue;
    }
    return check;
}

// Both StartChance and Clear call this, so perfectCounted_ keeps a perfect play from being counted
// twice.
void PlayModel::CountPerfect(Counters& counters) {
    if (IsPerfect() && !perfectCounted_) {
        perfectCounted_ = true;
        counters.push_back(Counter::PerfectCount);
    }
}

PlayModel::Counters PlayModel::StartChance() {
    Counters counters;
    // Scored without the bonus, since the chance question is still to be answered; Clear works the
    // score out again with it.
    score_ = ClearScore(false);
    CountPerfect(counters);
    chanceChecker_ = 0;
    return counters;
}

PlayModel::Cleared PlayModel::Clear() {
    Cleared c;
    gameState_ = GS::clear;
    if (remaningGameTime_ <= 0) remaningGameTime_ = 0.1f;
    score_ = ClearScore(true);
    CountPerfect(c.counters);
    c.score = score_;
    c.perfect = IsPerfect();
    resultNumber_ = c.perfect ? PlayOutcome::PerfectResult : PlayOutcome::ClearResult;
    Emit(Event::Kind::Cleared);
    return c;
}

// Right answers plus half the seconds left, rounded up: 10 answers and 12.3 seconds give 10 + 7 =
// 17. A perfect play doubles that to 34, and the chance points are added after the doubling. With
// no time left 0.1 stands in, so the time part is at least 1.
std::int32_t PlayModel::ClearScore(bool withChanceBonus) const {
    const float left = remaningGameTime_ <= 0 ? 0.1f : remaningGameTime_;
    const std::int32_t base = totalAnswer_ + static_cast<std::int32_t>(std::ceil(left * 0.5f));
    const bool chanceRight = withChanceBonus && IsZanbelChanceFlagOn() && chanceAnserCheker_;
    if (IsPerfect())
        return 2 * base +
               (chanceRight ? (multiAnswerQuizFlag_ ? ChancePoint_MultiAnswerQuiz_Perfect : ChancePoint_Perfect) : 0);
    return base + (chanceRight ? (multiAnswerQuizFlag_ ? ChancePoint_MultiAnswerQuiz_Clear : ChancePoint_Clear) : 0);
}

// A timed-up play scores its right answers alone, with no time part. saveNow is false while the
// extension can still be taken, because the score may yet change.
PlayModel::TimedUp PlayModel::TimeUp() {
    TimedUp t;
    t.clearQuestion = remaningGameTime_ < penaltyRecordedBelow;
    gameState_ = GS::timeup;
    score_ = totalAnswer_;
    t.score = score_;
    t.saveNow = viewCount_ != 1;
    resultNumber_ = PlayOutcome::TimeUpResult;
    Emit(Event::Kind::TimeUp);
    return t;
}

void PlayModel::End() {
    gameState_ = GS::end;
}

// Moves viewCount_ from 1 to 0, so a second call fails and the next TimeUp asks to save at once.
bool PlayModel::TakeExtension() {
    if (viewCount_ != 1) return false;
    viewCount_ = 0;
    return true;
}

// The red mark follows the new time, 10 for a restart at 30, and may be reported again. With a
// question open the state and answerTime_ stay as they are.
void PlayModel::Refresh(float restartTime, bool questionOpen) {
    remaningGameTime_ = gameTime_ = restartTime;
    redFlashTime_ = restartTime / 3.0f;
    redShown_ = false;
    if (!questionOpen) gameState_ = GS::gameStart;
}

std::int32_t PlayModel::Retire() {
    // A clear counted when the chance question came has its answers in the
    // total already; only the chance question's own answer is added.
    const std::int32_t added = totalAnswer_ - savedAnswers_;
    savedAnswers_ = totalAnswer_;
    Leave();
    return added;
}

void PlayModel::Leave() {
    // The once state makes repeated calls harmless: Ended is emitted on the first.
    if (gameState_ == GS::once) return;
    gameState_ = GS::once;
    Emit(Event::Kind::Ended);
}

PlayModel::TotalsUpdate PlayModel::CountTotals(const Totals& stored) {
    // A second count in the same play (the end of the chance question after
    // the clear was counted) adds only what changed; a wrong chance answer's
    // penalty can lower the score, and with it the one-play count.
    TotalsUpdate u;
    u.totals = stored;
    // Adds differences, not full amounts. If the first count stored a score of 17 and the second
    // finds 15, the total gets 17 and then -2.
    u.totals.totalCorrectAnswer += totalAnswer_ - savedAnswers_;
    u.totals.totalScore += score_ - savedScore_;
    savedAnswers_ = totalAnswer_;
    savedScore_ = score_;
    // Adjusts the one-play count when the score crosses the limit in either direction. With a
    // limit of 16, that 17 adds one and the later 15 takes it back, though not below zero.
    const bool onePlay = score_ >= thresholds_.onePlayLimit;
    if (onePlay != onePlayCounted_) {
        u.totals.onePlayScore = onePlay ? stored.onePlayScore + 1 : std::max(0, stored.onePlayScore - 1);
        onePlayCounted_ = onePlay;
        u.onePlayChanged = true;
    }
    if (!playCounted_) {
        playCounted_ = true;
        u.firstCount = true;
        ++u.totals.totalPlayCount;
    }
    return u;
}

}  // namespace zanbel
