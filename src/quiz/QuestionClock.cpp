/*
 * Drives one coroutine per countdown: a second's wait, then the new question's text or the resumed
 * reveal, then a loop that ticks the model each frame until its time is up. The remaining time
 * lives in the model, and the clock keeps only the flow's handle and the gauge's full width.
 */
#include "quiz/QuestionClock.h"

#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "quiz/PlayMenus.h"
#include "quiz/PlayRecords.h"
#include "quiz/PlaySteps.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace zanbel {

using GS = PlayModel::GameState;

QuestionClock::QuestionClock(engine::Component& host, const QuizView& view, PlayModel& model, PlayWindows& windows,
                             PlayMenus& menus, PlayRecords& records, PlaySteps& steps)
    : host_(host), view_(view), model_(model), windows_(windows), menus_(menus), records_(records), steps_(steps) {}

void QuestionClock::MeasureGauge() { timerGaugeRTx_ = view_.timerGauge->rect.w; }

void QuestionClock::StartCountdown(bool afterRefresh) {
    // An earlier countdown is stopped first, or two flows would tick the model in the same frame.
    TimerGuageStop();
    TimerCoroutine = host_.StartFlow(Countdown(afterRefresh));
}

void QuestionClock::TimerGuageStop() {
    host_.StopFlow(TimerCoroutine);
    TimerCoroutine = {};
}

engine::Flow<> QuestionClock::Countdown(bool afterRefresh) {
    co_await engine::Wait::Seconds(1.0);
    // The state is read after the wait, so a plain StartCountdown() also resumes the reveal if the
    // model is in reflesh by then.
    if (afterRefresh || model_.gameState() == GS::reflesh) {
        model_.ResumeAfterRefresh();
        menus_.SetRetireClickCheck(1);
        view_.reveal->SetEnabled(true);
        view_.reveal->Replay();
    } else {
        steps_.ShowText();
    }
    for (;;) {
        if (model_.TimeIsUp()) {
            // While viewCount is not 0, the short circuit leaves the open record untaken.
            if (model_.viewCount() == 0 && model_.TakeOpenRecord()) records_.SaveResult(false);
            steps_.OnTimeUp();
            TimerCoroutine = {};
            co_return;
        }
        // A paused frame still reaches the wait below: the flow lives on, but neither the time nor
        // the gauge moves.
        if (!model_.IsPaused()) {
            if (model_.Tick(host_.App().GetTime().deltaTime)) windows_.Warn();
            windows_.SetGaugeFromTime(model_, timerGaugeRTx_);
        }
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace zanbel
