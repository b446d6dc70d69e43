#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "quiz/PlaySteps.h"
#include "quiz/QuestionCard.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace zanbel {

class AnswerFlow;
class ChanceQuestion;
class DebugData;
class FadeManagement;
class ItemData;
class PlayExits;
class PlayMenus;
class PlayRecords;
class PlayWindows;
class QuestionClock;
class ResultQuizData;
class SoundData;
class TimeUpSequence;

// The play screen: it tells the play model what the player and the clock did
// and shows what the model answers. The rules live in PlayModel; the open
// question is the QuestionCard's, the windows and effects around it are
// PlayWindows'; its countdown is the QuestionClock's, an answer and what
// follows it the AnswerFlow's, the chance question the ChanceQuestion's, the
// time-up and the extension the TimeUpSequence's, and what the play writes
// down the PlayRecords', the ways out the PlayExits'. This class starts the
// play, brings each question on and takes the player's input.
//
// Between questions no countdown runs; the chance question has none at all.
// A pause never restarts anything: the countdown holds while the model is
// paused and the reveal holds while it is disabled, so a resumed question
// keeps its labels, its toggles and its time.
class QuizController : public engine::Component, public engine::ViewOwner, private PlaySteps {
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
    float timerGaugeRTx() const;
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
    bool FindManagers(engine::DateTime playStartedAt);

    engine::Flow<> StartRoutine();
    void ResetGameWindow() override;
    void ShowText() override;
    void ShowQuestionNumber() override;
    void OnTimeUp() override;
    void EndForNoQuestion();
    void HandleKeys();
    void Note(const std::string& line);

    QuizView view_;
    PlayModel model_;
    Managers m_;
    std::optional<QuestionCard> card_;
    std::unique_ptr<PlayWindows> windows_;
    std::unique_ptr<PlayMenus> menus_;
    std::unique_ptr<PlayRecords> records_;
    std::unique_ptr<QuestionClock> clock_;
    std::unique_ptr<TimeUpSequence> timeUp_;
    std::unique_ptr<ChanceQuestion> chance_;
    std::unique_ptr<AnswerFlow> answers_;
    std::unique_ptr<PlayExits> exits_;
    std::shared_ptr<engine::AudioClip> bgm_;
    std::string bgmName_;
    float bgmDelay_ = 0.0f;
};

}  // namespace zanbel
