#pragma once
#include "engine/core/Flow.h"
#include "quiz/model/PlayModel.h"

namespace engine {
class Component;
}

namespace zanbel {

class ChanceQuestion;
class DebugData;
class PlayRecords;
class PlaySteps;
class PlayWindows;
class QuestionCard;
class QuestionClock;
class QuizData;

// An answer and what follows it: the judge and its record, the correct or
// wrong window, the bank's walk on, and the clear check that leads to the
// next question, the chance question or the clear with its score.
class AnswerFlow {
public:
    AnswerFlow(engine::Component& host, PlayModel& model, QuestionCard& card, QuizData& bank,
               const DebugData& debug, PlayWindows& windows, PlayRecords& records, QuestionClock& clock,
               ChanceQuestion& chance, PlaySteps& steps);

    void Judge(bool correct);
    void CheckClear();

private:
    engine::Flow<> CorrectRoutine(PlayModel::Judged judged);
    engine::Flow<> IncorrectRoutine(PlayModel::Judged judged);
    void SetNextQuiz(bool correct);
    void ClearEvent();
    engine::Flow<> ClearRoutine(PlayModel::Cleared cleared);

    engine::Component& host_;
    PlayModel& model_;
    QuestionCard& card_;
    QuizData& bank_;
    const DebugData& debug_;
    PlayWindows& windows_;
    PlayRecords& records_;
    QuestionClock& clock_;
    ChanceQuestion& chance_;
    PlaySteps& steps_;
};

}  // namespace zanbel
