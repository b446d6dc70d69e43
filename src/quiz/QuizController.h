#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "quiz/QuestionCard.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace zanbel {

class DebugData;
class FadeManagement;
class ItemData;
class PlayMenus;
class PlayWindows;
class ResultQuizData;
class SoundData;

// The play screen: it tells the play model what the player and the clock did
// and shows what the model answers. The rules live in PlayModel; the open
// question is the QuestionCard's, the windows and effects around it are
// PlayWindows'. This class sequences them, keeps the record the result screen
// lists, writes what the play adds to the store and hands the outcome over.
//
// Between questions no countdown runs; the chance question has none at all.
// A pause never restarts anything: the countdown holds while the model is
// paused and the reveal holds while it is disabled, so a resumed question
// keeps its labels, its toggles and its time.
class QuizController : public engine::Component, public engine::ViewOwner {
public:
    using View = QuizView;
    using GameState = PlayModel::GameState;
    QuizController();
    ~QuizController() override;
    const engine::View& GetView() const override { return view_; }
    const QuizView& Screen() const { return view_; }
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
    QuizData::QuizType currentQuizType() const { return card_->Type(); }
    std::int32_t answerBoxIndex() const { return card_->AnswerBoxIndex(); }
    const std::string& questionTextForResult() const { return card_->Question(); }
    float timerGaugeRTx() const { return timerGaugeRTx_; }
    static float RevealDuration(const std::string& text) { return QuestionCard::RevealDuration(text); }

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

    // What a scripted run or a test taps to answer right or wrong: the answer
    // buttons (one), or the toggles to switch followed by the decide button.
    std::vector<engine::Node*> AnswerTaps(bool correct) const { return card_->AnswerTaps(correct); }
    bool IsAnswerable() const;
    // The answers the open question still waits to have recorded.
    bool OpenQuestionUnrecorded() const { return model_.OpenQuestionUnrecorded(); }
    bool IsPaused() const { return model_.IsPaused(); }

private:
    // The managers the play needs, found once when it starts.
    struct Managers {
        QuizData* bank = nullptr;
        ResultQuizData* record = nullptr;
        ItemData* items = nullptr;
        SoundData* soundData = nullptr;
        FadeManagement* fade = nullptr;
        DebugData* debug = nullptr;
    };
    bool FindManagers();

    engine::Flow<> StartRoutine();
    engine::Flow<> Countdown(bool afterRefresh);
    engine::Flow<> CorrectRoutine(PlayModel::Judged judged);
    engine::Flow<> IncorrectRoutine(PlayModel::Judged judged);
    engine::Flow<> ChanceRoutine();
    engine::Flow<> CheckTimeupSoundFinished();
    engine::Flow<> ClearRoutine(PlayModel::Cleared cleared);
    engine::Flow<> RefreshGame(float restartTime);

    void ResetGameWindow();
    void ShowText();
    void ShowQuestionNumber();
    void StartCountdown(bool afterRefresh = false);
    void TimerGuageStop();
    void Judge(bool correct);
    void SaveResult(bool correct);
    void SetNextQuiz(bool correct);
    void CheckClear();
    void ChanceEvent();
    void ClearEvent();
    void OnTimeUp();
    void EndForNoQuestion();
    // Brings the store's totals up to this play and saves the store.
    void SaveQuizResult();
    void HandleKeys();
    void Note(const std::string& line);

    QuizView view_;
    PlayModel model_;
    Managers m_;
    std::optional<QuestionCard> card_;
    std::unique_ptr<PlayWindows> windows_;
    std::unique_ptr<PlayMenus> menus_;
    std::shared_ptr<engine::AudioClip> bgm_;
    std::string bgmName_;
    float bgmDelay_ = 0.0f;
    engine::FlowHandle TimerCoroutine;
    engine::FlowHandle timeupFlow_;
    float timerGaugeRTx_ = 0.0f;
    bool leaving_ = false;
    // The play day is the day the play started, wherever it ends.
    engine::DateTime playStartedAt_;
};

}  // namespace zanbel
