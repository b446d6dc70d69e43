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
#include "quiz/model/PlayModel.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

namespace zanbel {

class DebugData;
class FadeManagement;
class ItemData;
class NumberImages;
class ResultQuizData;
class SoundData;
class SoundManager;

// The play screen: it shows what the play model says and tells the model
// what the player and the clock did. The rules (time, penalties, judging,
// score, clear, time-up, extension, chance question, items, totals) live in
// PlayModel; this class holds the presentation: the questions and their
// choices, the windows and their animations, sounds, digits and the record
// the result screen lists, and the hand-over to the result screen.
//
// Between questions no countdown runs; the chance question has none at all.
// A pause never restarts anything: the countdown holds while the model is
// paused and the reveal holds while it is disabled, so a resumed question
// keeps its labels, its toggles and its time.
class QuizController : public engine::Component, public engine::ViewOwner {
public:
    using View = QuizView;
    using GameState = PlayModel::GameState;
    const engine::View& GetView() const override { return view_; }
    const QuizView& Screen() const { return view_; }

    // The screen's fixed values.
    static constexpr std::int32_t answerIndex = 0;
    static constexpr float textReadingDuration = 5.0f;
    static constexpr float maxReadingDurationPerCharacter = 0.4f;
    static constexpr float timeupDirectingWait1 = 2.1f;
    static constexpr float timeupDirectingWait2 = 2.0f;
    static constexpr std::int32_t optionalChoiceIndex = 3;
    static constexpr std::int32_t optionalChoicePlusIndex = 2;
    static constexpr std::int32_t MAX_SCORE_DIGIT = 100;

    void BuildView(engine::Node& root) { QuizView::Build(root, view_); }
    void OnViewBuilt();
    void Start() override;
    void Update() override;

    // The rules of this play; a test or the developer menu may set its time.
    PlayModel& Model() { return model_; }
    const PlayModel& Model() const { return model_; }
    GameState gameState() const { return model_.gameState(); }
    bool IsZanbelChanceFlagOn() const { return model_.IsZanbelChanceFlagOn(); }

    // What the open question shows.
    QuizData::QuizType currentQuizType() const { return currentQuizType_; }
    std::int32_t answerBoxIndex() const { return answerBoxIndex_; }
    const std::string& questionTextForResult() const { return questionTextForResult_; }
    float timerGaugeRTx() const { return timerGaugeRTx_; }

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

    // What a scripted run or a test taps to answer right or wrong: the answer
    // buttons (one), or the toggles to switch followed by the decide button.
    std::vector<engine::Node*> AnswerTaps(bool correct) const;
    bool IsAnswerable() const;
    // The answers the open question still waits to have recorded.
    bool OpenQuestionUnrecorded() const { return model_.OpenQuestionUnrecorded(); }
    bool IsPaused() const { return model_.IsPaused(); }

private:
    struct Clips;
    // The managers the play needs, found once when it starts.
    struct Managers {
        QuizData* bank = nullptr;
        ResultQuizData* record = nullptr;
        ItemData* items = nullptr;
        SoundManager* sound = nullptr;
        SoundData* soundData = nullptr;
        NumberImages* digits = nullptr;
        FadeManagement* fade = nullptr;
        DebugData* debug = nullptr;
        bool Complete() const;
    };

    // Flows.
    engine::Flow<> StartRoutine();
    engine::Flow<> ShowItemEffect();
    engine::Flow<> Countdown(bool afterRefresh);
    engine::Flow<> CorrectRoutine(PlayModel::Judged judged);
    engine::Flow<> IncorrectRoutine(PlayModel::Judged judged);
    engine::Flow<> ChanceRoutine();
    engine::Flow<> ResetGameWindowForChance();
    engine::Flow<> CheckTimeupSoundFinished();
    engine::Flow<> ClearRoutine(PlayModel::Cleared cleared);
    engine::Flow<> RefreshGame(float restartTime);

    void FindManagers();
    void OmmitChoicePlus(int first, int second);
    void ShowStartImage();
    // Empties the question, the choices and the picture between questions.
    void ClearQuestionArea();
    void ResetGameWindow();
    void StartCountdown(bool afterRefresh = false);
    void TimerGuageStop();
    void JudgeChoice(int button);
    void JudgeMultiAnswerChoice();
    void Judge(bool correct);
    void SaveResult(bool correct);
    void SetCorrectCountAnimation();
    void SetNextQuiz(bool correct);
    void CheckClear();
    void ChanceEvent();
    void ClearEvent();
    void OnTimeUp();
    // Brings the store's totals up to this play and saves the store.
    void SaveQuizResult();
    void EndForNoQuestion();
    void PauseForWindow();
    void ResumeFromWindow();
    void SetGaugeFromTime();
    void ShowGenre(const std::string& genre);
    void ShowQuestionNumber();
    void Raise(const PlayModel::Counters& counters);
    void PlaySe(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float delay);
    void PauseSe(bool pause);
    void StopSe();
    void Note(const std::string& line);
    void HandleKeys();
    bool WindowOpen() const;
    engine::Node* ScreenChoice(int screenIndex) const;

    QuizView view_;
    PlayModel model_;
    Managers m_;
    std::shared_ptr<Clips> clips_;
    std::shared_ptr<engine::AudioClip> bgm_;
    std::string bgmName_;
    float bgmDelay_ = 0.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> continueVoices_;
    std::shared_ptr<engine::Texture> normalSprite_, correctSprite_, wrongSprite_, graySprite_, selectedSprite_;
    std::shared_ptr<engine::Texture> retireOn_, retireOff_;
    engine::FlowHandle TimerCoroutine;
    engine::FlowHandle timeupFlow_;

    // The open question as shown.
    QuizData::QuizType currentQuizType_ = QuizData::QuizType::Normal;
    std::array<std::string, QuizData::Choice> choiceText_;
    std::string trueAnswer_;
    std::int32_t answerBoxIndex_ = 0;
    std::int32_t ommitBoxIndex_ = -1;
    std::int32_t ommitPlusBoxIndex_ = -1;
    std::string questionTextForResult_;
    std::string remarksForResult_;  // the question's explanation, shown with its answers on the result screen
    std::shared_ptr<engine::Texture> imagefile_;
    float timerGaugeRTx_ = 0.0f;
    std::int32_t retireClickCheck_ = 1;
    bool leaving_ = false;
    bool noQuestion_ = false;
    bool started_ = false;

    // The play day is the day the play started, wherever it ends.
    engine::DateTime playStartedAt_;
};

}  // namespace zanbel
