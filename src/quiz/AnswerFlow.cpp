/*
 * Carries an answer from its judgement to the next question, the chance question or the end of the
 * play. Judge settles the model, the record and the counters at once, then starts a flow that
 * waits for the answer window before SetNextQuiz moves the bank on and CheckClear picks the way.
 * The model decides and hands back counters, which this code raises in the store. A chance that
 * finds no question ends as a plain clear.
 */
#include "quiz/AnswerFlow.h"

#include "common/DebugData.h"
#include "common/ResultQuizData.h"
#include "common/SaveDataKey.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "quiz/ChanceQuestion.h"
#include "quiz/PlayNote.h"
#include "quiz/PlayRecords.h"
#include "quiz/PlaySteps.h"
#include "quiz/PlayStore.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuestionCard.h"
#include "quiz/QuestionClock.h"
#include "quiz/QuizData.h"

namespace zanbel {

AnswerFlow::AnswerFlow(engine::Component& host, PlayModel& model, QuestionCard& card, QuizData& bank,
                       const DebugData& debug, PlayWindows& windows, PlayRecords& records, QuestionClock& clock,
                       ChanceQuestion& chance, PlaySteps& steps)
    : host_(host),
      model_(model),
      card_(card),
      bank_(bank),
      debug_(debug),
      windows_(windows),
      records_(records),
      clock_(clock),
      chance_(chance),
      steps_(steps) {}

void AnswerFlow::Judge(bool correct) {
    PlayModel::Judged judged = model_.Answer(correct);
    // The model decides whether this answer is recorded; the counters below are raised either way.
    if (judged.record) records_.SaveResult(correct);
    playstore::Raise(host_.App().Store(), judged.counters);
    clock_.TimerGuageStop();
    // Only the chosen branch is evaluated, so judged is moved once, into the routine that keeps it
    // across its waits.
    host_.StartFlow(correct ? CorrectRoutine(std::move(judged)) : IncorrectRoutine(std::move(judged)));
}

engine::Flow<> AnswerFlow::CorrectRoutine(PlayModel::Judged judged) {
    co_await windows_.Correct(std::move(judged), model_);
    SetNextQuiz(true);
}

engine::Flow<> AnswerFlow::IncorrectRoutine(PlayModel::Judged judged) {
    co_await windows_.Incorrect(std::move(judged), model_, clock_.timerGaugeRTx());
    SetNextQuiz(false);
}

void AnswerFlow::SetNextQuiz(bool correct) {
    // The call names no question, so it must come before AddQuizIndex moves the bank to another
    // one.
    bank_.AddSeenQuizList(correct);
    card_.ClearLastTimeCorrectUI();
    bank_.AddQuizIndex();
    CheckClear();
}

void AnswerFlow::CheckClear() {
    engine::PersistentStore& store = host_.App().Store();
    const PlayModel::ClearCheck check =
        model_.CheckClear(store.GetInt(SaveDataKey::TotalClear), debug_.ZanbelChanceEveryTimeFlag);
    playstore::Raise(store, check.counters);
    if (check.next == PlayModel::Next::Question) {
        steps_.ResetGameWindow();
        return;
    }
    if (check.next == PlayModel::Next::ChanceDue) {
        // The walk comes first: the chance is announced (and recorded) only
        // when a chance question is really there to ask. The bank applies
        // the developer switches of its own walk.
        if (bank_.CheckQuizIndexForChance()) {
            // The clear is kept whole before the chance question: leaving
            // during it loses only the bonus.
            playstore::Raise(store, model_.StartChance());
            // Saving follows Raise so that the clear's counters are already in the store.
            records_.SaveQuizResult();
            chance_.ChanceEvent();
            return;
        }
        // No return here: the play falls through to ClearEvent.
        NotePlay(host_.App(), "no chance question");
    }
    ClearEvent();
}

void AnswerFlow::ClearEvent() {
    windows_.ShowClearStart(model_.IsPerfect());
    clock_.TimerGuageStop();
    PlayModel::Cleared cleared = model_.Clear();
    playstore::Raise(host_.App().Store(), cleared.counters);
    records_.SaveQuizResult();
    host_.StartFlow(ClearRoutine(std::move(cleared)));
}

engine::Flow<> AnswerFlow::ClearRoutine(PlayModel::Cleared cleared) {
    // cleared is passed without a move because its perfect flag and score are read after the wait.
    co_await windows_.Clear(cleared, model_);
    const int result = cleared.perfect ? ResultQuizData::PerfectResult : ResultQuizData::ClearResult;
    NotePlay(host_.App(), "play result " + std::to_string(result) + " score " + std::to_string(cleared.score) +
                              " chance " + std::to_string(model_.IsZanbelChanceFlagOn() ? 1 : 0));
    // Ends the play only once the clear window is done and the note has read the chance flag.
    model_.End();
}

}  // namespace zanbel
