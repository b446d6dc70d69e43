/*
 * Announces the chance question and then puts it on screen. ChanceEvent shows the window at once
 * and leaves the rest to a flow, which waits for the announcement, clears the card, sets up the
 * question and reveals its text last. The bank must already stand on the chance question, since
 * nothing here looks for one.
 */
#include "quiz/ChanceQuestion.h"

#include "engine/scene/Component.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/PlayNote.h"
#include "quiz/PlaySteps.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuestionCard.h"
#include "quiz/QuizData.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace zanbel {

ChanceQuestion::ChanceQuestion(engine::Component& host, const QuizView& view, PlayModel& model, QuestionCard& card,
                               QuizData& bank, PlayWindows& windows, PlaySteps& steps)
    : host_(host), view_(view), model_(model), card_(card), bank_(bank), windows_(windows), steps_(steps) {}

void ChanceQuestion::ChanceEvent() {
    windows_.ShowChance();
    NotePlay(host_.App(), "chance");
    host_.StartFlow(ChanceRoutine());
}

engine::Flow<> ChanceQuestion::ChanceRoutine() {
    co_await windows_.ChanceAnnouncement();
    // ResetGameWindowForChance: the chance question was found before the
    // chance was announced (AnswerFlow::CheckClear).
    card_.ClearQuestionArea();
    view_.multiAnswer->InitializeButtons();
    steps_.ShowQuestionNumber();
    // One reading serves both the choice of music and the model, so the two agree on the kind of
    // question.
    const bool multi = bank_.IsMultiAnswerQuiz();
    windows_.PlayMusic(multi ? windows_.Clips().multiAnswerMusic : windows_.Clips().chanceMusic, 0.0f);
    card_.ShowGenre(bank_.GetGenre());
    windows_.PlaySe(windows_.Clips().question);
    model_.ChanceQuestionComing(multi);
    // Number, genre and sound come one second ahead of the text.
    co_await engine::Wait::Seconds(1.0);
    steps_.ShowText();
}

}  // namespace zanbel
