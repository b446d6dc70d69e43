#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "quiz/QuizData.h"
#include "quiz/QuizView.h"
#include "result/AchievementDataManager.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

namespace zanbel {

// One play, from the start window to the hand-over to the result screen:
// the questions and their countdown, the answers and their presentation,
// the chance question, the time extension, the item effects, the pause,
// retire and quit windows, and what the play writes to the store.
//
// Between questions no countdown runs; the chance question has none at all.
// A pause never restarts anything: the countdown holds while `paused_` is
// set and the reveal holds while it is disabled, so a resumed question keeps
// its labels, its toggles and its time.
class QuizController : public engine::Component, public engine::ViewOwner {
public:
    using View = QuizView;
    QuizView view;
    const engine::View& GetView() const override { return view; }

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

    // Settings of the screen.
    float remaningGameTime = 60.0f;
    float penaltyTime = 5.0f;
    std::int32_t clearNumber = 5;
    std::int32_t answerIndex = 0;
    float textReadingDuration = 5.0f;
    float maxReadingDurationPerCharacter = 0.4f;

    // Fixed values.
    static constexpr float timeupDirectingWait1 = 2.1f;
    static constexpr float timeupDirectingWait2 = 2.0f;
    static constexpr float refreshRemaningTime = 30.0f;
    static constexpr std::int32_t optionalChoiceIndex = 3;
    static constexpr std::int32_t optionalChoicePlusIndex = 2;
    static constexpr std::int32_t MAX_SCORE_DIGIT = 100;
    static constexpr std::int32_t ChancePoint_Clear = 20;
    static constexpr std::int32_t ChancePoint_Perfect = 30;
    static constexpr std::int32_t ChancePoint_MultiAnswerQuiz_Clear = 30;
    static constexpr std::int32_t ChancePoint_MultiAnswerQuiz_Perfect = 40;
    static constexpr float penaltyRecordedBelow = -1.1f;

    // Play variables.
    GameState gameState = GameState::gameStart;
    float gameTime = 60.0f;
    float timerScale = 1.0f;
    float redFlashTime = 20.0f;
    float timerGaugeRTx = 0.0f;
    float answerTime = 0.0f;
    std::int32_t questionNumber = 1;
    std::int32_t totalAnswer = 0;
    std::int32_t continuCorrectAnswer = 0;
    std::int32_t perfectChecke = 1;
    std::int32_t score = 0;
    std::int32_t chanceChecker = 1;
    bool chanceAnserCheker = false;
    bool multiAnswerQuizFlag = false;
    QuizData::QuizType currentQuizType = QuizData::QuizType::Normal;
    std::int32_t imageQuizCheck = 0;
    std::int32_t viewCount = 1;
    std::int32_t retireClickCheck = 1;
    std::string trueAnswer;
    std::int32_t answerBoxIndex = 0;
    std::int32_t ommitBoxIndex = -1;
    std::int32_t ommitPlusBoxIndex = -1;
    std::array<std::string, QuizData::Choice> choiceText;
    std::string questionTextForResult;
    std::string remarksForResult;  // the question's explanation, shown with its answers on the result screen
    std::shared_ptr<engine::Texture> imagefile;
    engine::FlowHandle TimerCoroutine;

    // Item flags.
    bool decreaseDifficultyFlag = false;
    bool decreaseChoicesFlag = false;
    bool slowTimeSpeedFlag = false;
    bool decreaseDifficultyPlusFlag = false;
    bool decreaseChoicesPlusFlag = false;
    bool slowTimeSpeedPlusFlag = false;

    // Music of the play.
    std::string bgmName;
    float bgmDelay = 0.0f;

    void OnViewBuilt();
    void Start() override;
    void Update() override;

    bool IsZanbelChanceFlagOn() const { return chanceChecker != 1; }

    // Player inputs.
    void OnClick(int button);
    void OnClickMultiAnswerQuizChoice(int choiceIndex);
    void OnClickMultiAnswerQuizDeside();
    void ShowRetire();
    void CloseRetire();
    void GoBackTitle();
    void OnBackKey();
    void ReturnGame();
    void AppQuit();
    void GoToResult();
    void CloseReward();
    void OnClickRewardPremium();

    // Presentation.
    void ShowText();
    void ShuffleChoice();
    void ShuffleMultiAnswerQuizChoice();
    void SetQuizLayout(QuizData::QuizType quizType);
    void SetLastTimeCorrectUI();
    void ClearLastTimeCorrectUI();
    void RemoveChoice();
    void OmmitChoice();
    void OmmitChoicePlus();
    float RevealDuration(const std::string& text) const;
    // Sizes the question's label for its text as drawn (its lines and the
    // readings' bands): the label's own height when the text fits it; more,
    // down over the picture area, when there is no picture; the text set
    // smaller (to 3/4) where it would still not fit.
    void FitQuestionText(bool picture);
    float questionBoxHeight_ = 0.0f;  // the label's height and type size as built
    float questionTextSize_ = 0.0f;

    // Items.
    void SetItemFlags();
    void SetRemainingGameTime();

    // What a scripted run or a test taps to answer right or wrong: the answer
    // buttons (one), or the toggles to switch followed by the decide button.
    std::vector<engine::Node*> AnswerTaps(bool correct) const;
    bool IsAnswerable() const;
    // The answers the open question still waits to have recorded.
    bool OpenQuestionUnrecorded() const { return openQuestionUnrecorded_; }
    bool IsPaused() const { return paused_; }

private:
    struct Clips;

    // Flows.
    engine::Flow<> StartRoutine();
    engine::Flow<> ShowItemEffect();
    engine::Flow<> Countdown(bool afterRefresh);
    engine::Flow<> CorrectRoutine();
    engine::Flow<> IncorrectRoutine();
    engine::Flow<> ChanceRoutine();
    engine::Flow<> ResetGameWindowForChance();
    engine::Flow<> CheckTimeupSoundFinished();
    engine::Flow<> ClearRoutine();
    engine::Flow<> RefreshGame(float restartTime);

    void ShowStartImage();
    // Empties the question, the choices and the picture between questions.
    void ClearQuestionArea();
    void ResetGameWindow();
    void StartCountdown(bool afterRefresh = false);
    void TimerGuageStop();
    void JudgeChoice(int button);
    void JudgeMultiAnswerChoice();
    void SaveResult(bool correct);
    void SetCorrectCountAnimation();
    void SetNextQuiz(bool correct);
    void CheckClear();
    void ChanceEvent();
    void ClearEvent();
    void OnTimeUp();
    // Brings the store's totals up to this play (see the fields below) and
    // saves the store.
    void SaveQuizResult();
    // The clear's score: the correct answers and half the remaining time,
    // doubled for a perfect play, plus the chance bonus when asked for.
    int ClearScore(bool withChanceBonus) const;
    void EndForNoQuestion();
    void PauseForWindow();
    void ResumeFromWindow();
    void SetGaugeFromTime();
    void ShowGenre(const std::string& genre);
    void ShowQuestionNumber();
    void IncrementCounter(std::string_view key);
    void PlaySe(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float delay);
    void PauseSe(bool pause);
    void Note(const std::string& line);
    bool NextRegularQuestion();
    bool NextChanceQuestion(QuizData& bank);
    void HandleKeys();
    engine::Node* ScreenChoice(int screenIndex) const;

    std::shared_ptr<Clips> clips_;
    std::shared_ptr<engine::AudioClip> bgm_;
    std::vector<std::shared_ptr<engine::AudioClip>> continueVoices_;
    std::shared_ptr<engine::Texture> normalSprite_, correctSprite_, wrongSprite_, graySprite_, selectedSprite_;
    std::shared_ptr<engine::Texture> retireOn_, retireOff_;
    AchievementDataManager::Information information_;
    engine::FlowHandle timeupFlow_;
    bool paused_ = false;
    bool redShown_ = false;
    bool openQuestionUnrecorded_ = false;
    bool leaving_ = false;
    bool noQuestion_ = false;
    bool chanceAsked_ = false;

    // The play day is the day the play started, wherever it ends.
    engine::DateTime playStartedAt_;
    // What SaveQuizResult has already added to the store for this play. A
    // clear is saved whole when the chance question is announced, so leaving
    // during it (retire, quit, a closed window, a signal) keeps the clear and
    // loses only the bonus; the end of the chance question adds what it
    // changed.
    bool playCounted_ = false;    // "TotalPlayCount" and the play day
    bool perfectCounted_ = false;  // "PerfectCount"
    bool onePlayCounted_ = false;  // "OnePlayScore"
    std::int32_t savedAnswers_ = 0;  // in "TotalCorrectAnswer"
    std::int32_t savedScore_ = 0;    // in "TotalScore"
};

}  // namespace zanbel
