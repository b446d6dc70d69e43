#pragma once
#include "engine/core/Flow.h"

namespace engine {
class Component;
}

namespace zanbel {

class PlayMenus;
class PlayModel;
class PlayRecords;
class PlaySteps;
class PlayWindows;
class QuestionCard;
class QuestionClock;
struct QuizView;

// The end of the time and the one extension after it: the time-up window
// and its picture, the offer of more time, and, when taken, the gauge's
// refill and the play going on (the open question stays, with its labels);
// when declined, the open question recorded and the play saved.
class TimeUpSequence {
public:
    TimeUpSequence(engine::Component& host, const QuizView& view, PlayModel& model, QuestionCard& card,
                   PlayWindows& windows, PlayMenus& menus, PlayRecords& records, QuestionClock& clock,
                   PlaySteps& steps);

    void OnTimeUp();
    void CloseReward();
    void OnClickRewardPremium();

private:
    engine::Flow<> CheckTimeupSoundFinished();
    engine::Flow<> RefreshGame(float restartTime);

    engine::Component& host_;
    const QuizView& view_;
    PlayModel& model_;
    QuestionCard& card_;
    PlayWindows& windows_;
    PlayMenus& menus_;
    PlayRecords& records_;
    QuestionClock& clock_;
    PlaySteps& steps_;
    engine::FlowHandle timeupFlow_;
};

}  // namespace zanbel
