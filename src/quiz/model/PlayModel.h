#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "common/PlayOutcome.h"

namespace zanbel {

// The rules of one play, without a screen: the clock and its penalties, the
// judging and its counters, the clear with its score, the time-up and the
// extension, the chance question, the items in force and what the play adds
// to the stored totals. It knows no node, sound or store: the screen tells it
// what happened (start, a question shown, an answer, a frame's time, a pause,
// a retire) and does what its answers and events say; values the store holds
// come in as arguments and go out as results.
class PlayModel {
public:
    enum class GameState : std::int32_t {
        gameStart = 0,
        quizStart = 1,
        correct = 2,
        incorrect = 3,
        timeup = 4,
        timeupImage = 5,
        once = 6,
        clear = 7,
        end = 8,
        reflesh = 9,
    };

    // The counters of the store a play raises by one; the screen names the key.
    enum class Counter {
        ContinuousCorrectAnswerCount,
        ImageQuizCorrect,
        ZanbelChanceCorrectCount,
        MultiAnswerQuizCorrectCount,
        CorrectAnswerTime,
        RevengeCount,
        NotContinueClear,
        TotalClear,
        PerfectCount,
    };
    using Counters = std::vector<Counter>;

    // The items taken into this play (before a Plus item wins over its base).
    struct ItemsInForce {
        bool decreaseDifficulty = false, decreaseChoices = false, slowTimeSpeed = false;
        bool decreaseDifficultyPlus = false, decreaseChoicesPlus = false, slowTimeSpeedPlus = false;
    };
    // The thresholds of the player's rank the play counts against.
    struct Thresholds {
        std::int32_t continuesClearNumber = 0;
        std::int32_t answerTime = 0;  // hundredths of a second
        std::int32_t onePlayLimit = 0;
    };
    struct Setup {
        ItemsInForce items;
        float slowedTimeScale = 1.0f;
        float slowedTimeScalePlus = 1.0f;
        Thresholds thresholds;
    };

    // What the screen knows of the question it shows.
    struct Question {
        bool multiAnswer = false;
        bool image = false;
        bool seen = false;             // asked in an earlier play
        bool lastTimeCorrect = false;  // and answered right then
    };

    // An answer judged.
    struct Judged {
        bool correct = false;
        bool record = false;      // the open question still waited for its record
        bool voice = false;       // a run of right answers: a voice plays
        bool revenge = false;     // right this time after wrong last time
        bool regret = false;      // wrong this time after right last time
        std::int32_t answerTimeHundredths = 0;
        std::int32_t chancePoints = 0;  // the chance question's points shown (0 outside it)
        Counters counters;
    };

    // After an answer's presentation: what comes next.
    enum class Next { Question, ChanceDue, Clear };
    struct ClearCheck {
        Next next = Next::Question;
        Counters counters;
    };

    struct Cleared {
        std::int32_t score = 0;
        bool perfect = false;
        Counters counters;
    };

    struct TimedUp {
        std::int32_t score = 0;
        bool saveNow = false;        // no extension can follow: the play is counted now
        bool clearQuestion = false;  // a penalty ran the time out: the question goes
    };

    // The stored totals a play adds to.
    struct Totals {
        std::int32_t totalCorrectAnswer = 0;
        std::int32_t totalScore = 0;
        std::int32_t onePlayScore = 0;
        std::int32_t totalPlayCount = 0;
    };
    struct TotalsUpdate {
        Totals totals;
        bool firstCount = false;      // the play itself was counted now: its day counts too
        bool onePlayChanged = false;  // the one-play count moved
    };

    struct Event {
        enum class Kind { QuestionReady, Judged, Cleared, TimeUp, Ended } kind;
        std::int32_t score = 0;
        bool correct = false;
    };

    static constexpr float refreshRemaningTime = 30.0f;
    static constexpr std::int32_t ChancePoint_Clear = 20;
    static constexpr std::int32_t ChancePoint_Perfect = 30;
    static constexpr std::int32_t ChancePoint_MultiAnswerQuiz_Clear = 30;
    static constexpr std::int32_t ChancePoint_MultiAnswerQuiz_Perfect = 40;
    // Below this the time was run out by a penalty rather than by the clock.
    static constexpr float penaltyRecordedBelow = -1.1f;
    // The time ends at -1 s: the gauge shows empty for the last second.
    static constexpr float timeUpAt = -1.0f;

    void OnEvent(std::function<void(const Event&)> listener) { listener_ = std::move(listener); }

    // ---- commands ----
    void Start(const Setup& setup);
    void SetItemFlags(const ItemsInForce& items);
    void SetRemainingGameTime(float slowedTimeScale, float slowedTimeScalePlus);
    // Sets the time left, as a test or the developer menu does.
    void SetRemaining(float seconds) { remaningGameTime_ = seconds; }

    // A regular question is on its way: its answer time starts at 0.
    void QuestionComing();
    // The chance question is on its way; its kind sets its points.
    void ChanceQuestionComing(bool multiAnswer);
    // The next number to show; counts it.
    std::int32_t TakeQuestionNumber() { return questionNumber_++; }
    void QuestionShown(const Question& question);
    // The countdown starts again after an extension, on the open question.
    void ResumeAfterRefresh() { gameState_ = GameState::quizStart; }

    // One frame of the clock; true when the warning starts with it.
    bool Tick(float deltaTime);
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }

    Judged Answer(bool correct);
    // The question left open by the time-up is recorded as wrong once.
    bool TakeOpenRecord();
    // The developer switch that clears at once: the answers are filled up.
    void FillToClear() { totalAnswer_ = clearNumber_; }
    ClearCheck CheckClear(std::int32_t storedTotalClear, bool chanceEveryTime);
    // The chance question is asked: the clear so far is kept whole.
    Counters StartChance();
    Cleared Clear();
    TimedUp TimeUp();
    // No question left to ask: the play ends without an extension.
    void NoQuestionLeft() { viewCount_ = 0; }
    void TimeUpShown() { gameState_ = GameState::timeupImage; }
    void End();
    // The extension, once a play; false when it was taken already.
    bool TakeExtension();
    void Refreshing() { gameState_ = GameState::reflesh; }
    // The time starts again from restartTime; without an open question the
    // next one is on its way.
    void Refresh(float restartTime, bool questionOpen);
    // Retire: the correct answers not yet in the stored total.
    std::int32_t Retire();
    // Leaves the play (retire, quit, to the result or the home screen).
    void Leave();
    // What the play adds to the stored totals, from what was already added.
    TotalsUpdate CountTotals(const Totals& stored);

    // ---- state ----
    GameState gameState() const { return gameState_; }
    float remaningGameTime() const { return remaningGameTime_; }
    float penaltyTime() const { return penaltyTime_; }
    std::int32_t clearNumber() const { return clearNumber_; }
    float gameTime() const { return gameTime_; }
    float timerScale() const { return timerScale_; }
    float redFlashTime() const { return redFlashTime_; }
    float answerTime() const { return answerTime_; }
    std::int32_t questionNumber() const { return questionNumber_; }
    std::int32_t totalAnswer() const { return totalAnswer_; }
    std::int32_t continuCorrectAnswer() const { return continuCorrectAnswer_; }
    std::int32_t perfectChecke() const { return perfectChecke_; }
    std::int32_t score() const { return score_; }
    std::int32_t chanceChecker() const { return chanceChecker_; }
    bool chanceAnserCheker() const { return chanceAnserCheker_; }
    bool multiAnswerQuizFlag() const { return multiAnswerQuizFlag_; }
    std::int32_t imageQuizCheck() const { return imageQuizCheck_; }
    std::int32_t viewCount() const { return viewCount_; }
    bool decreaseDifficultyFlag() const { return decreaseDifficultyFlag_; }
    bool decreaseChoicesFlag() const { return decreaseChoicesFlag_; }
    bool slowTimeSpeedFlag() const { return slowTimeSpeedFlag_; }
    bool decreaseDifficultyPlusFlag() const { return decreaseDifficultyPlusFlag_; }
    bool decreaseChoicesPlusFlag() const { return decreaseChoicesPlusFlag_; }
    bool slowTimeSpeedPlusFlag() const { return slowTimeSpeedPlusFlag_; }

    bool IsZanbelChanceFlagOn() const { return chanceChecker_ != 1; }
    bool IsPerfect() const { return perfectChecke_ == 1; }
    bool IsPaused() const { return paused_; }
    bool TimeIsUp() const { return remaningGameTime_ <= timeUpAt; }
    bool ClearReached() const { return totalAnswer_ >= clearNumber_; }
    bool OpenQuestionUnrecorded() const { return openQuestionUnrecorded_; }
    // What the play hands to the result screen: the last clear or time-up.
    PlayOutcome Outcome() const {
        return {resultNumber_, score_, IsZanbelChanceFlagOn(), remaningGameTime_};
    }
    // The clear's score: the correct answers and half the remaining time,
    // doubled for a perfect play, plus the chance bonus when asked for.
    std::int32_t ClearScore(bool withChanceBonus) const;

private:
    void Emit(Event::Kind kind, bool correct = false);
    void CountPerfect(Counters& counters);

    std::function<void(const Event&)> listener_;
    Thresholds thresholds_;
    GameState gameState_ = GameState::gameStart;
    float remaningGameTime_ = 60.0f;
    float penaltyTime_ = 5.0f;
    std::int32_t clearNumber_ = 5;
    float gameTime_ = 60.0f;
    float timerScale_ = 1.0f;
    float redFlashTime_ = 20.0f;
    float answerTime_ = 0.0f;
    std::int32_t questionNumber_ = 1;
    std::int32_t totalAnswer_ = 0;
    std::int32_t continuCorrectAnswer_ = 0;
    std::int32_t perfectChecke_ = 1;
    std::int32_t score_ = 0;
    std::int32_t chanceChecker_ = 1;
    bool chanceAnserCheker_ = false;
    bool multiAnswerQuizFlag_ = false;
    std::int32_t imageQuizCheck_ = 0;
    std::int32_t viewCount_ = 1;
    bool decreaseDifficultyFlag_ = false, decreaseChoicesFlag_ = false, slowTimeSpeedFlag_ = false;
    bool decreaseDifficultyPlusFlag_ = false, decreaseChoicesPlusFlag_ = false, slowTimeSpeedPlusFlag_ = false;

    Question question_;
    std::int32_t resultNumber_ = PlayOutcome::TimeUpResult;
    bool paused_ = false;
    bool redShown_ = false;
    bool openQuestionUnrecorded_ = false;
    bool chanceAsked_ = false;
    // What CountTotals has already added to the store for this play. A clear
    // is counted whole when the chance question is announced, so leaving
    // during it keeps the clear and loses only the bonus; the end of the
    // chance question adds what it changed.
    bool playCounted_ = false;
    bool perfectCounted_ = false;
    bool onePlayCounted_ = false;
    std::int32_t savedAnswers_ = 0;
    std::int32_t savedScore_ = 0;
};

}  // namespace zanbel
