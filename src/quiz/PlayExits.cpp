#include "quiz/PlayExits.h"

#include "app/FadeManagement.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "common/SceneNames.h"
#include "engine/scene/Application.h"
#include "quiz/PlayMenus.h"
#include "quiz/PlayNote.h"
#include "quiz/PlayRecords.h"
#include "quiz/QuestionClock.h"
#include "quiz/QuizData.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace zanbel {

using GS = PlayModel::GameState;

PlayExits::PlayExits(engine::Application& app, const QuizView& view, PlayModel& model, PlayMenus& menus,
                     PlayRecords& records, QuestionClock& clock, QuizData& bank, FadeManagement& fade)
    : app_(app),
      view_(view),
      model_(model),
      menus_(menus),
      records_(records),
      clock_(clock),
      bank_(bank),
      fade_(fade) {}

void PlayExits::AppQuit() {
    menus_.PlayTap(false);
    records_.ForgetPlay();
    model_.Leave();
    app_.RequestQuit();
}

void PlayExits::GoBackTitle() {
    // Gated as a whole: a second tap, or one after the play ended, adds nothing.
    if (!view_.retireWindow->ActiveSelf() || model_.gameState() == GS::once) return;
    const std::int32_t added = model_.Retire();
    engine::PersistentStore& store = app_.Store();
    store.SetInt(SaveDataKey::TotalCorrectAnswer, store.GetInt(SaveDataKey::TotalCorrectAnswer) + added);
    records_.ForgetPlay();
    clock_.TimerGuageStop();
    SaveAt(app_, SavePoint::PlayRetired);
    NotePlay(app_, "retire correct " + std::to_string(model_.totalAnswer()));
    fade_.FadeOutWithSceneAndAds();
}

void PlayExits::GoToResult() {
    if (!view_.resultWindow->ActiveSelf() || view_.rewardWindow->ActiveSelf() || view_.quitWindow->ActiveSelf() ||
        model_.gameState() == GS::once)
        return;
    model_.Leave();
    // The play was counted and saved when it ended (PlayRecords::SaveQuizResult);
    // a save that failed then is tried again here.
    if (app_.Store().PendingChanges() > 0) SaveAt(app_, SavePoint::PlayEnded);
    // The seen record is in the store since the play ended: the bank forgets
    // this play's bookkeeping as the play hands over.
    bank_.ClearSeenQuiz();
    fade_.FadeOutWithScene(SceneNames::Result, model_.Outcome());
}

void PlayExits::LeaveForNoQuestion() {
    if (leaving_) return;
    leaving_ = true;
    model_.Leave();
    fade_.FadeOutWithSceneAndAds();
}

}  // namespace zanbel
