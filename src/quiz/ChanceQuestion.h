#pragma once
#include "engine/core/Flow.h"

namespace engine {
class Component;
}

namespace zanbel {

class PlayModel;
class PlaySteps;
class PlayWindows;
class QuestionCard;
class QuizData;
struct QuizView;

// The chance question after a clear: its announcement, then the question
// with its own music and no countdown. The bank has found the question
// before the chance is announced.
class ChanceQuestion {
public:
    ChanceQuestion(engine::Component& host, const QuizView& view, PlayModel& model, QuestionCard& card,
                   QuizData& bank, PlayWindows& windows, PlaySteps& steps);

    void ChanceEvent();

private:
    engine::Flow<> ChanceRoutine();

    engine::Component& host_;
    const QuizView& view_;
    PlayModel& model_;
    QuestionCard& card_;
    QuizData& bank_;
    PlayWindows& windows_;
    PlaySteps& steps_;
};

}  // namespace zanbel
