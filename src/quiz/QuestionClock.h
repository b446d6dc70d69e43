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
struct QuizView;

// The countdown of the open question: a second after the question comes its
// text shows (or, after an extension, the open question's reveal goes on),
// then the model's time runs frame by frame, with the warning and the gauge,
// until the time is up. It holds while the model is paused; between
// questions it does not run.
class QuestionClock {
public:
    QuestionClock(engine::Component& host, const QuizView& view, PlayModel& model, PlayWindows& windows,
                  PlayMenus& menus, PlayRecords& records, PlaySteps& steps);

    // The gauge's full width, measured as the play starts and after a refill.
    void MeasureGauge();
    float timerGaugeRTx() const { return timerGaugeRTx_; }
    void StartCountdown(bool afterRefresh = false);
    void TimerGuageStop();

private:
    engine::Flow<> Countdown(bool afterRefresh);

    engine::Component& host_;
    const QuizView& view_;
    PlayModel& model_;
    PlayWindows& windows_;
    PlayMenus& menus_;
    PlayRecords& records_;
    PlaySteps& steps_;
    engine::FlowHandle TimerCoroutine;
    float timerGaugeRTx_ = 0.0f;
};

}  // namespace zanbel
