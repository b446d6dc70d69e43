#pragma once
#include "engine/core/Clock.h"

namespace engine {
class Application;
}

namespace zanbel {

class PlayModel;
class QuestionCard;
class QuizData;
class ResultQuizData;

// What a play writes down: each answered question as the result screen lists
// it, and, when the play ends, the seen-quiz record and the store's totals,
// saved at once.
class PlayRecords {
public:
    // The play day is the day the play started, wherever it ends.
    PlayRecords(engine::Application& app, PlayModel& model, const QuestionCard& card, QuizData& bank,
                ResultQuizData& record, engine::DateTime playStartedAt);

    // Records the open question with its judge.
    void SaveResult(bool correct);
    // Brings the store's totals up to this play and saves the store.
    void SaveQuizResult();
    // A play left before its result: its list and its seen bookkeeping go.
    void ForgetPlay();

private:
    engine::Application& app_;
    PlayModel& model_;
    const QuestionCard& card_;
    QuizData& bank_;
    ResultQuizData& record_;
    engine::DateTime playStartedAt_;
};

}  // namespace zanbel
