/*
 * Ties the play screen together: it builds the helpers, opens each question and passes taps and
 * keys to whichever helper handles them. Start finds the managers, fills the model and runs
 * StartRoutine, which opens the first question through ResetGameWindow. The clock then calls back
 * into ShowText and OnTimeUp through the PlaySteps interface, and answers go from the card's
 * marking to AnswerFlow. The helpers share one model, whose state decides what input counts. They
 * exist only after FindManagers succeeds, so code that can run earlier must test for them.
 */
#include "quiz/QuizController.h"

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/ResultQuizData.h"
#include "common/DebugData.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "app/ButtonLayoutReset.h"
#include "items/ItemData.h"
#include "quiz/AnswerFlow.h"
#include "quiz/ChanceQuestion.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/PlayExits.h"
#include "quiz/PlayMenus.h"
#include "quiz/PlayNote.h"
#include "quiz/PlayRecords.h"
#include "quiz/PlayStore.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuestionClock.h"
#include "quiz/TimeUpSequence.h"
#include "result/AchievementDataManager.h"
#include "app/NumberImages.h"

namespace zanbel {

using GS = QuizController::GameState;

// Both are defined here, where the included headers complete the helper types that the smart
// pointers have to delete.
QuizController::QuizController() = default;
QuizController::~QuizController() = default;

bool QuizController::FindManagers(engine::DateTime playStartedAt) {
    engine::Application& app = App();
    bool all = true;
    // Reports a missing manager and carries on, so a single run names every one that is absent.
    auto need = [&](auto* found, const char* name) {
        if (!found) app.ReportFault(std::string("the play has no ") + name);
        all = all && found;
        return found;
    };
    m_ = {need(QuizData::Instance(app), "QuizData"),       need(ResultQuizData::Instance(app), "ResultQuizData"),
          need(ItemData::Instance(app), "ItemData"),       need(SoundData::Instance(app), "SoundData"),
          need(FadeManagement::Instance(app), "FadeManagement"), need(DebugData::Instance(app), "DebugData")};
    SoundManager* sound = need(SoundManager::Instance(app), "SoundManager");
    NumberImages* digits = need(NumberImages::Instance(app), "NumberImages");
    // Leaving here keeps all helpers unbuilt, the state that Update, IsAnswerable and
    // timerGaugeRTx test for.
    if (!all) return false;
    // The order matters, as each helper takes references to ones made before it: the clock needs
    // windows, menus and records, the time-up sequence needs the clock, and the answers need the
    // chance question. Moving one up would dereference an empty pointer.
    card_.emplace(*this, view_, *m_.bank);
    windows_ = std::make_unique<PlayWindows>(app, view_, *sound, *digits);
    menus_ = std::make_unique<PlayMenus>(view_, model_, *windows_, *m_.soundData);
    PlaySteps& steps = *this;
    records_ = std::make_unique<PlayRecords>(app, model_, *card_, *m_.bank, *m_.record, playStartedAt);
    clock_ = std::make_unique<QuestionClock>(*this, view_, model_, *windows_, *menus_, *records_, steps);
    timeUp_ = std::make_unique<TimeUpSequence>(*this, view_, model_, *card_, *windows_, *menus_, *records_, *clock_,
                                               steps);
    chance_ = std::make_unique<ChanceQuestion>(*this, view_, model_, *card_, *m_.bank, *windows_, steps);
    answers_ = std::make_unique<AnswerFlow>(*this, model_, *card_, *m_.bank, *m_.debug, *windows_, *records_,
                                            *clock_, *chance_, steps);
    exits_ = std::make_unique<PlayExits>(app, view_, model_, *menus_, *records_, *clock_, *m_.bank, *m_.fade);
    return true;
}

void QuizController::OnViewBuilt() {
    GetNode().AddComponent<ButtonLayoutReset>();
    // The index is captured by value, since the loop's counter is gone by the time a button is
    // tapped.
    for (std::size_t i = 0; i < view_.answerButtons.size(); ++i)
        view_.answerButtons[i]->onClick.AddListener([this, i] { OnClick(static_cast<int>(i)); });
    for (std::size_t i = 0; i < view_.toggleButtons.size(); ++i)
        view_.toggleButtons[i]->onClick.AddListener([this, i] { OnClickMultiAnswerQuizChoice(static_cast<int>(i)); });
    view_.decide->onClick.AddListener([this] { OnClickMultiAnswerQuizDeside(); });
    view_.retire->onClick.AddListener([this] { ShowRetire(); });
    view_.retireDecline->onClick.AddListener([this] { CloseRetire(); });
    view_.retireConfirm->onClick.AddListener([this] { GoBackTitle(); });
    view_.quitDecline->onClick.AddListener([this] { ReturnGame(); });
    view_.quitConfirm->onClick.AddListener([this] { AppQuit(); });
    view_.resultTap->onClick.AddListener([this] { GoToResult(); });
    view_.rewardClose->onClick.AddListener([this] { CloseReward(); });
    view_.rewardExtend->onClick.AddListener([this] { OnClickRewardPremium(); });
    // The pointer is read through `this` at the tap, so the listener can be added before exits_ is
    // made.
    view_.messageOk->onClick.AddListener([this] { exits_->LeaveForNoQuestion(); });
}

void QuizController::Start() {
    engine::Application& app = App();
    // The play day is the day the play started, wherever it ends.
    if (!FindManagers(app.GetClock().Now())) return;
    card_->ApplyTextSettings(app.Store());
    const int drawable = m_.bank->Read();
    m_.items->Initialize();
    // The music is only chosen here; StartRoutine plays it once the start window has gone.
    SoundManager::ChosenBGM music = windows_->Sound().LoadRandomBGM();
    bgm_ = music.clip;
    bgmName_ = music.name;
    bgmDelay_ = music.delay;
    card_->Initialize();
    AchievementDataManager* achievements = AchievementDataManager::Instance(app);
    if (!achievements) app.ReportFault("the play has no AchievementDataManager");
    // A missing achievement manager is reported but does not stop the play, unlike those in
    // FindManagers; ReadSetup is then given the null pointer.
    model_.Start(playstore::ReadSetup(app.Store(), *m_.items, achievements));
    for (std::size_t i = 0; i < view_.itemIcons.size(); ++i) view_.itemIcons[i]->SetActive(false);
    clock_->MeasureGauge();
    windows_->ShowDigitsAtStart(model_.clearNumber());
    // The fade-in comes before the check on drawable questions, because the message window needs
    // it as much as a normal start does.
    m_.fade->FadeIn();
    if (drawable <= 0) {
        // Nothing can be asked: say so and offer the way home instead of starting.
        model_.Leave();
        view_.startWindow->SetActive(false);
        view_.messageWindow->SetActive(true);
        Note("no question");
        return;
    }
    StartFlow(StartRoutine());
}

// Runs the opening in order: start image, item effects, then the first question. The start window
// is hidden only after the item effect has finished.
engine::Flow<> QuizController::StartRoutine() {
    windows_->ShowStartImage(model_);
    card_->RemoveChoice();
    co_await engine::Wait::Seconds(0.1);
    co_await windows_->ShowItemEffect(model_);
    view_.startWindow->SetActive(false);
    ResetGameWindow();
    windows_->PlayMusic(bgm_, bgmDelay_);
    windows_->SetLastBGMName(bgmName_);
}

// ---------------------------------------------------------------------------
// Questions.

void QuizController::ResetGameWindow() {
    // The card is emptied before any of the exits below, so a clear, a time-up or a lack of
    // questions does not leave the last question on screen.
    card_->ClearQuestionArea();
    // The test on ClearReached makes this switch act only until the clear number is reached; after
    // that, questions open as usual.
    if (m_.debug->ClearInstantlyFlag && !model_.ClearReached()) {
        model_.FillToClear();
        answers_->CheckClear();
        return;
    }
    // Checked before the bank is asked, so a play without time left does not look for another
    // question.
    if (model_.TimeIsUp()) {
        OnTimeUp();
        return;
    }
    // The bank applies the developer switches of its own walk.
    if (!m_.bank->CheckQuizIndex(model_.decreaseDifficultyFlag(), model_.decreaseDifficultyPlusFlag())) {
        EndForNoQuestion();
        return;
    }
    // The number is taken only once the bank has found a question, so a failed search does not use
    // one up.
    ShowQuestionNumber();
    card_->ShowGenre(m_.bank->GetGenre());
    windows_->PlaySe(windows_->Clips().question);
    // The model must change state before the countdown starts, as Countdown reads that state after
    // its wait to choose between new text and a resumed reveal.
    model_.QuestionComing();
    clock_->StartCountdown();
}

void QuizController::ShowText() {
    // Called by the clock a second after the question comes. The card lays out the question and
    // returns what the rules need of it, which goes straight to the model.
    model_.QuestionShown(card_->ShowText(model_.decreaseChoicesFlag(), model_.decreaseChoicesPlusFlag()));
}

void QuizController::ShowQuestionNumber() {
    // Taken once and kept, so the card and the note carry the same number.
    const std::int32_t number = model_.TakeQuestionNumber();
    card_->ShowQuestionNumber(number);
    Note("question " + std::to_string(number));
}

void QuizController::EndForNoQuestion() {
    // The bank ran out of questions the play may ask: end it the way a
    // time-up does, with the answers so far, and without an extension that
    // could only run into the same wall.
    model_.NoQuestionLeft();
    // The caption tells the player that there are no more questions to ask, and is set before
    // OnTimeUp begins the ending.
    view_.timeupCaption->text = "出題できる問題がなくなりました";
    Note("no question");
    OnTimeUp();
}

void QuizController::OnTimeUp() { timeUp_->OnTimeUp(); }

// Gives 0 while the clock has not been built.
float QuizController::timerGaugeRTx() const { return clock_ ? clock_->timerGaugeRTx() : 0.0f; }

// ---------------------------------------------------------------------------
// Answers.

void QuizController::OnClick(int button) {
    if (!IsAnswerable() || button < 0 || button >= static_cast<int>(view_.answerLabels.size())) return;
    // MarkChoice runs first, as the argument: the choices are marked on screen before the result
    // is judged.
    answers_->Judge(card_->MarkChoice(button));
}

void QuizController::OnClickMultiAnswerQuizChoice(int choiceIndex) {
    if (model_.gameState() != GS::quizStart || model_.IsPaused()) return;
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    if (choiceIndex < 0 || choiceIndex >= static_cast<int>(multi.multiAnswerQuizButtons.size())) return;
    // Nothing is judged at this point; the answer counts only when OnClickMultiAnswerQuizDeside is
    // called.
    multi.multiAnswerQuizButtons[choiceIndex].OnClickButton();
}

void QuizController::OnClickMultiAnswerQuizDeside() {
    if (IsAnswerable()) answers_->Judge(card_->MarkMultiAnswer());
}

void QuizController::CloseReward() { timeUp_->CloseReward(); }
void QuizController::OnClickRewardPremium() { timeUp_->OnClickRewardPremium(); }

// ---------------------------------------------------------------------------
// Pause, retire and quit.

bool QuizController::IsAnswerable() const {
    // The pointer is tested first because menus_ is empty until FindManagers succeeds, and the
    // last test dereferences it.
    return menus_ && model_.gameState() == GS::quizStart && !model_.IsPaused() && !menus_->WindowOpen();
}

void QuizController::Update() {
    // One test covers the menus and the card as well, since FindManagers builds them all or none.
    if (!windows_) return;
    engine::Input& input = App().GetInput();
    // Back counts whether or not the retire window is open, while K counts only when it is closed.
    // Either one also needs retireClickCheck to be 1.
    if ((input.BackPressed() || (input.KeyPressed(engine::Key::K) && !view_.retireWindow->ActiveSelf())) &&
        menus_->retireClickCheck() == 1)
        OnBackKey();
    HandleKeys();
}

void QuizController::OnBackKey() { menus_->OnBackKey(); }
void QuizController::ReturnGame() { menus_->ReturnGame(); }
void QuizController::ShowRetire() { menus_->ShowRetire(); }
void QuizController::CloseRetire() { menus_->CloseRetire(); }

void QuizController::AppQuit() { exits_->AppQuit(); }
void QuizController::GoBackTitle() { exits_->GoBackTitle(); }
void QuizController::GoToResult() { exits_->GoToResult(); }

// Keys: 1-4 choose the choice at that place on screen, Enter decides.
void QuizController::HandleKeys() {
    engine::Input& input = App().GetInput();
    // The same conditions as IsAnswerable, without its pointer test, which Update has already
    // covered.
    if (model_.gameState() != GS::quizStart || model_.IsPaused() || menus_->WindowOpen()) return;
    static constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                              engine::Key::Num4};
    for (int i = 0; i < 4; ++i) {
        if (!input.KeyPressed(kDigits[i])) continue;
        if (card_->IsMultiAnswer()) {
            OnClickMultiAnswerQuizChoice(i);  // toggles: every key of the frame counts
            continue;
        }
        // With a single answer, the lowest key pressed ends the search even if its choice cannot
        // be taken. If 2 and 3 go down in one frame and choice 2 is gone, 3 is not tried.
        if (card_->Choosable(i)) OnClick(i);
        return;
    }
    // Comes after the digits, so a toggle and Enter pressed in the same frame flip the choice
    // first and then decide with it.
    if (input.KeyPressed(engine::Key::Enter) && card_->IsMultiAnswer()) OnClickMultiAnswerQuizDeside();
}

void QuizController::Note(const std::string& line) { NotePlay(App(), line); }

}  // namespace zanbel
