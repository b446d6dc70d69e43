#include "quiz/PlayRecords.h"

#include "common/ResultQuizData.h"
#include "common/SavePolicy.h"
#include "engine/scene/Application.h"
#include "quiz/PlayNote.h"
#include "quiz/PlayStore.h"
#include "quiz/QuestionCard.h"
#include "quiz/QuizData.h"
#include "quiz/model/PlayModel.h"

namespace zanbel {

PlayRecords::PlayRecords(engine::Application& app, PlayModel& model, const QuestionCard& card, QuizData& bank,
                         ResultQuizData& record, engine::DateTime playStartedAt)
    : app_(app), model_(model), card_(card), bank_(bank), record_(record), playStartedAt_(playStartedAt) {}

void PlayRecords::SaveResult(bool correct) {
    QuestionCard::Record r = card_.RecordOf(correct);
    record_.SaveQuestionAndJudgeResult(
        r.type, std::move(r.question), std::move(r.correctTexts), std::move(r.answerTexts),
        std::string(correct ? ResultQuizData::CorrectJudge : ResultQuizData::IncorrectJudge), r.image,
        std::move(r.remarks));
    NotePlay(app_, "record " + std::to_string(record_.resultDataList.size()) + (correct ? " correct" : " incorrect"));
}

void PlayRecords::SaveQuizResult() {
    // One save holds the whole play, wherever the player leaves afterwards:
    // the seen-quiz record, the correct answers and the score, and the play
    // itself with its day.
    engine::PersistentStore& store = app_.Store();
    bank_.SaveSeenQuizzes();
    playstore::WriteTotals(store, model_.CountTotals(playstore::ReadTotals(store)), playStartedAt_);
    SaveAt(app_, SavePoint::PlayEnded);
}

void PlayRecords::ForgetPlay() {
    record_.RemoveListDatas();
    bank_.ClearSeenQuiz();
}

}  // namespace zanbel
