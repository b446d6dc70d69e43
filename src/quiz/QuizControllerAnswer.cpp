// The answers of a play and what follows them: the judging and the record,
// the clear check, the chance question, the clear, the time-up, the
// extension, and the hand-over to the result screen.
#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "common/ResultQuizData.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "common/SceneNames.h"
#include "common/DebugData.h"
#include "engine/scene/Application.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/PlayMenus.h"
#include "quiz/PlayStore.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizController.h"

namespace zanbel {

using GS = QuizController::GameState;

namespace {
// The items in force by name, for the play statistics.
std::vector<std::string> ItemsInForce(const PlayModel& m) {
    std::vector<std::string> items;
    const std::pair<bool, const char*> all[] = {
        {m.decreaseDifficultyFlag(), "decreaseDifficulty"}, {m.decreaseDifficultyPlusFlag(), "decreaseDifficultyPlus"},
        {m.decreaseChoicesFlag(), "decreaseChoices"},       {m.decreaseChoicesPlusFlag(), "decreaseChoicesPlus"},
        {m.slowTimeSpeedFlag(), "slowTimeSpeed"},           {m.slowTimeSpeedPlusFlag(), "slowTimeSpeedPlus"}};
    for (const auto& [on, name] : all)
        if (on) items.push_back(name);
    return items;
}
}  // namespace

void QuizController::OnClick(int button) {
    if (!IsAnswerable() || button < 0 || button >= static_cast<int>(view_.answerLabels.size())) return;
    Judge(card_->MarkChoice(button));
}

void QuizController::OnClickMultiAnswerQuizChoice(int choiceIndex) {
    if (model_.gameState() != GS::quizStart || model_.IsPaused()) return;
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    if (choiceIndex < 0 || choiceIndex >= static_cast<int>(multi.multiAnswerQuizButtons.size())) return;
    multi.multiAnswerQuizButtons[choiceIndex].OnClickButton();
}

void QuizController::OnClickMultiAnswerQuizDeside() {
    if (IsAnswerable()) Judge(card_->MarkMultiAnswer());
}

void QuizController::Judge(bool correct) {
    PlayModel::Judged judged = model_.Answer(correct);
    if (judged.record) {
        SaveResult(correct);
        m_.record->NoteAnswer(m_.bank->GetQuizNumber(), correct, judged.answerTimeHundredths / 100.0,
                              static_cast<std::int32_t>(m_.bank->GetQuizType()), ItemsInForce(model_),
                              !m_.bank->IsSeenQuiz());
    }
    playstore::Raise(App().Store(), judged.counters);
    TimerGuageStop();
    StartFlow(correct ? CorrectRoutine(std::move(judged)) : IncorrectRoutine(std::move(judged)));
}

void QuizController::SaveResult(bool correct) {
    QuestionCard::Record r = card_->RecordOf(correct);
    m_.record->SaveQuestionAndJudgeResult(
        r.type, std::move(r.question), std::move(r.correctTexts), std::move(r.answerTexts),
        std::string(correct ? ResultQuizData::CorrectJudge : ResultQuizData::IncorrectJudge), r.image,
        std::move(r.remarks));
    Note("record " + std::to_string(m_.record->resultDataList.size()) + (correct ? " correct" : " incorrect"));
}

engine::Flow<> QuizController::CorrectRoutine(PlayModel::Judged judged) {
    co_await windows_->Correct(std::move(judged), model_);
    SetNextQuiz(true);
}

engine::Flow<> QuizController::IncorrectRoutine(PlayModel::Judged judged) {
    co_await windows_->Incorrect(std::move(judged), model_, timerGaugeRTx_);
    SetNextQuiz(false);
}

void QuizController::SetNextQuiz(bool correct) {
    m_.bank->AddSeenQuizList(correct);
    card_->ClearLastTimeCorrectUI();
    m_.bank->AddQuizIndex();
    CheckClear();
}

void QuizController::CheckClear() {
    engine::PersistentStore& store = App().Store();
    const PlayModel::ClearCheck check =
        model_.CheckClear(store.GetInt(SaveDataKey::TotalClear), m_.debug->ZanbelChanceEveryTimeFlag);
    playstore::Raise(store, check.counters);
    if (check.next == PlayModel::Next::Question) {
        ResetGameWindow();
        return;
    }
    if (check.next == PlayModel::Next::ChanceDue) {
        // The walk comes first: the chance is announced (and recorded) only
        // when a chance question is really there to ask. The bank applies
        // the developer switches of its own walk.
        if (m_.bank->CheckQuizIndexForChance()) {
            // The clear is kept whole before the chance question: leaving
            // during it loses only the bonus.
            playstore::Raise(store, model_.StartChance());
            SaveQuizResult();
            ChanceEvent();
            return;
        }
        Note("no chance question");
    }
    ClearEvent();
}

void QuizController::ChanceEvent() {
    windows_->ShowChance();
    Note("chance");
    StartFlow(ChanceRoutine());
}

engine::Flow<> QuizController::ChanceRoutine() {
    co_await windows_->ChanceAnnouncement();
    // ResetGameWindowForChance: the chance question was found before the
    // chance was announced (CheckClear).
    card_->ClearQuestionArea();
    view_.multiAnswer->InitializeButtons();
    ShowQuestionNumber();
    const bool multi = m_.bank->IsMultiAnswerQuiz();
    windows_->PlayMusic(multi ? windows_->Clips().multiAnswerMusic : windows_->Clips().chanceMusic, 0.0f);
    card_->ShowGenre(m_.bank->GetGenre());
    windows_->PlaySe(windows_->Clips().question);
    model_.ChanceQuestionComing(multi);
    co_await engine::Wait::Seconds(1.0);
    ShowText();
}

void QuizController::ClearEvent() {
    windows_->ShowClearStart(model_.IsPerfect());
    TimerGuageStop();
    PlayModel::Cleared cleared = model_.Clear();
    playstore::Raise(App().Store(), cleared.counters);
    SaveQuizResult();
    StartFlow(ClearRoutine(std::move(cleared)));
}

engine::Flow<> QuizController::ClearRoutine(PlayModel::Cleared cleared) {
    co_await windows_->Clear(cleared, model_);
    const int result = cleared.perfect ? ResultQuizData::PerfectResult : ResultQuizData::ClearResult;
    Note("play result " + std::to_string(result) + " score " + std::to_string(cleared.score) + " chance " +
         std::to_string(model_.IsZanbelChanceFlagOn() ? 1 : 0));
    model_.End();
}

void QuizController::OnTimeUp() {
    const PlayModel::TimedUp timedUp = model_.TimeUp();
    if (timedUp.clearQuestion) card_->ClearQuestion();
    windows_->ShowTimeUp(model_);
    if (timedUp.saveNow) SaveQuizResult();
    StopFlow(timeupFlow_);
    timeupFlow_ = StartFlow(CheckTimeupSoundFinished());
    Note("play result 0 score " + std::to_string(timedUp.score) + " chance " +
         std::to_string(model_.IsZanbelChanceFlagOn() ? 1 : 0));
}

engine::Flow<> QuizController::CheckTimeupSoundFinished() {
    co_await windows_->TimeUpPicture();
    model_.TimeUpShown();
    co_await windows_->AfterTimeUpPicture(model_.viewCount() == 1);
    model_.End();
}

void QuizController::SaveQuizResult() {
    // One save holds the whole play, wherever the player leaves afterwards:
    // the seen-quiz record, the correct answers and the score, and the play
    // itself with its day.
    engine::PersistentStore& store = App().Store();
    m_.bank->SaveSeenQuizzes();
    playstore::WriteTotals(store, model_.CountTotals(playstore::ReadTotals(store)), playStartedAt_);
    SaveAt(App(), SavePoint::PlayEnded);
}

void QuizController::GoToResult() {
    if (!view_.resultWindow->ActiveSelf() || view_.rewardWindow->ActiveSelf() || view_.quitWindow->ActiveSelf() ||
        model_.gameState() == GS::once)
        return;
    engine::Application& app = App();
    model_.Leave();
    // The play was counted and saved when it ended (SaveQuizResult); a save
    // that failed then is tried again here.
    if (app.Store().PendingChanges() > 0) SaveAt(app, SavePoint::PlayEnded);
    // The seen record is in the store since the play ended: the bank forgets
    // this play's bookkeeping as the play hands over.
    m_.bank->ClearSeenQuiz();
    m_.record->HandOverAnswers();
    m_.fade->FadeOutWithScene(SceneNames::Result, model_.Outcome());
}

// ---------------------------------------------------------------------------
// The time extension.

void QuizController::CloseReward() {
    if (!view_.rewardWindow->ActiveSelf()) return;
    // Whatever ended the time, the open question is recorded once: the model
    // knows whether it still waits for its record.
    if (model_.TakeOpenRecord()) SaveResult(false);
    SaveQuizResult();
    menus_->PlayTap(true);
    view_.rewardWindow->SetActive(false);
}

void QuizController::OnClickRewardPremium() {
    if (!view_.rewardWindow->ActiveSelf() || !model_.TakeExtension()) return;
    windows_->ShowExtension();
    Note("extend");
    StartFlow(RefreshGame(PlayModel::refreshRemaningTime));
}

engine::Flow<> QuizController::RefreshGame(float restartTime) {
    StopFlow(timeupFlow_);
    timeupFlow_ = {};
    co_await windows_->RefillGauge();
    model_.Refreshing();
    co_await windows_->AfterRefill();
    menus_->SetRetireClickCheck(0);
    co_await engine::Wait::Seconds(0.5);
    // A quit window opened during the refill keeps it waiting here.
    while (view_.quitWindow->ActiveSelf()) co_await engine::Wait::NextFrame();
    const bool questionOpen = !view_.questionText->question.empty();
    model_.Refresh(restartTime, questionOpen);
    timerGaugeRTx_ = view_.timerGauge->rect.w;
    windows_->EndRefill(App().Store().GetInt(SaveDataKey::BGMFlg, -1) == 1);
    if (!questionOpen) {
        menus_->SetRetireClickCheck(1);
        ResetGameWindow();
    } else {
        // The question that was open at the time-up stays, with its labels.
        StartCountdown(true);
    }
}

}  // namespace zanbel
