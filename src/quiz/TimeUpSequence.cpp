/*
 * Runs the end of the time and the single extension, carrying the decisions of PlayModel to the
 * windows, records and clock. OnTimeUp starts a flow that shows the picture and then ends the
 * play; CloseReward saves, while OnClickRewardPremium starts RefreshGame, which cancels that flow
 * and resumes play.
 */
#include "quiz/TimeUpSequence.h"

#include "common/SaveDataKey.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "quiz/PlayMenus.h"
#include "quiz/PlayNote.h"
#include "quiz/PlayRecords.h"
#include "quiz/PlaySteps.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuestionCard.h"
#include "quiz/QuestionClock.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace zanbel {

TimeUpSequence::TimeUpSequence(engine::Component& host, const QuizView& view, PlayModel& model, QuestionCard& card,
                               PlayWindows& windows, PlayMenus& menus, PlayRecords& records, QuestionClock& clock,
                               PlaySteps& steps)
    : host_(host),
      view_(view),
      model_(model),
      card_(card),
      windows_(windows),
      menus_(menus),
      records_(records),
      clock_(clock),
      steps_(steps) {}

void TimeUpSequence::OnTimeUp() {
    const PlayModel::TimedUp timedUp = model_.TimeUp();
    if (timedUp.clearQuestion) card_.ClearQuestion();
    windows_.ShowTimeUp(model_);
    // With the extension still on offer nothing is saved yet; CloseReward does it if the offer is
    // declined.
    if (timedUp.saveNow) records_.SaveQuizResult();
    host_.StopFlow(timeupFlow_);
    timeupFlow_ = host_.StartFlow(CheckTimeupSoundFinished());
    NotePlay(host_.App(), "play result 0 score " + std::to_string(timedUp.score) + " chance " +
                              std::to_string(model_.IsZanbelChanceFlagOn() ? 1 : 0));
}

engine::Flow<> TimeUpSequence::CheckTimeupSoundFinished() {
    co_await windows_.TimeUpPicture();
    model_.TimeUpShown();
    co_await windows_.AfterTimeUpPicture(model_.viewCount() == 1);
    model_.End();
}

void TimeUpSequence::CloseReward() {
    if (!view_.rewardWindow->ActiveSelf()) return;
    // Whatever ended the time, the open question is recorded once: the model
    // knows whether it still waits for its record.
    if (model_.TakeOpenRecord()) records_.SaveResult(false);
    records_.SaveQuizResult();
    menus_.PlayTap(true);
    view_.rewardWindow->SetActive(false);
}

void TimeUpSequence::OnClickRewardPremium() {
    // The window test must come first: TakeExtension uses up the extension, so a tap on a hidden
    // window must not reach it.
    if (!view_.rewardWindow->ActiveSelf() || !model_.TakeExtension()) return;
    windows_.ShowExtension();
    NotePlay(host_.App(), "extend");
    host_.StartFlow(RefreshGame(PlayModel::refreshRemaningTime));
}

engine::Flow<> TimeUpSequence::RefreshGame(float restartTime) {
    // Left running, the time-up flow could still reach model_.End() and end the play that is being
    // resumed.
    host_.StopFlow(timeupFlow_);
    timeupFlow_ = {};
    co_await windows_.RefillGauge();
    model_.Refreshing();
    co_await windows_.AfterRefill();
    menus_.SetRetireClickCheck(0);
    co_await engine::Wait::Seconds(0.5);
    // A quit window opened during the refill keeps it waiting here.
    while (view_.quitWindow->ActiveSelf()) co_await engine::Wait::NextFrame();
    // Read after the waits, so it reflects the card at the moment the play resumes.
    const bool questionOpen = !view_.questionText->question.empty();
    model_.Refresh(restartTime, questionOpen);
    // Follows Refresh, which sets the new full time.
    clock_.MeasureGauge();
    // A missing setting reads as -1 and so counts as off, like any value but 1.
    windows_.EndRefill(host_.App().Store().GetInt(SaveDataKey::BGMFlg, -1) == 1);
    if (!questionOpen) {
        menus_.SetRetireClickCheck(1);
        steps_.ResetGameWindow();
    } else {
        // The question that was open at the time-up stays, with its labels.
        clock_.StartCountdown(true);
    }
}

}  // namespace zanbel
