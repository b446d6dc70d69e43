// The chance question, the time extension and the items in force.
#include <algorithm>

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "items/ItemData.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizController.h"
#include "quiz/QuizControllerClips.h"

namespace zanbel {

using GS = QuizController::GameState;

// ---------------------------------------------------------------------------
// The chance question.

void QuizController::ChanceEvent() {
    view_.redWindow->SetActive(false);
    StopSe();
    PlaySe(clips_->chance);
    view_.reveal->Stop();
    view_.chanceWindow->SetActive(true);
    Note("chance");
    StartFlow(ChanceRoutine());
}

engine::Flow<> QuizController::ChanceRoutine() {
    engine::Animator& anim = *view_.chanceAnimator;
    anim.Play("chanceImageStart");
    co_await engine::Wait::NextFrame();
    while (anim.NormalizedTime(0) <= 1.0f) co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(1.0);
    // The gauge goes with the clock: the chance question has none.
    view_.gaugeFrame->SetActive(false);
    view_.answerNumber->SetActive(false);
    view_.chanceImages->SetActive(true);
    anim.Play("chanceImageEnd");
    co_await engine::Wait::Seconds(0.3);
    view_.difficulty->SetVisible(false);
    for (std::size_t i = 0; i < view_.itemIcons.size(); ++i) view_.itemIcons[i]->SetActive(false);
    while (anim.NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    if (m_.sound->audioSourceBGM) m_.sound->audioSourceBGM->Stop();
    view_.chanceWindow->SetActive(false);
    co_await ResetGameWindowForChance();
}

engine::Flow<> QuizController::ResetGameWindowForChance() {
    ClearQuestionArea();
    view_.multiAnswer->InitializeButtons();
    ShowQuestionNumber();
    // The chance question was found before the chance was announced (CheckClear).
    const bool multi = m_.bank->IsMultiAnswerQuiz();
    PlayMusic(multi ? clips_->multiAnswerMusic : clips_->chanceMusic, 0.0f);
    ShowGenre(m_.bank->GetGenre());
    PlaySe(clips_->question);
    model_.ChanceQuestionComing(multi);
    co_await engine::Wait::Seconds(1.0);
    ShowText();
}

// ---------------------------------------------------------------------------
// The time extension.

void QuizController::CloseReward() {
    if (!view_.rewardWindow->ActiveSelf()) return;
    // Whatever ended the time, the open question is recorded once: the model
    // knows whether it still waits for its record.
    if (model_.TakeOpenRecord()) SaveResult(false);
    SaveQuizResult();
    PlaySe(m_.soundData->PersistentSes().cancel);
    view_.rewardWindow->SetActive(false);
}

void QuizController::OnClickRewardPremium() {
    if (!view_.rewardWindow->ActiveSelf() || !model_.TakeExtension()) return;
    view_.timeupCaptionPlate->SetActive(false);
    view_.rewardWindow->SetActive(false);
    view_.resultWindow->SetActive(false);
    view_.timeupWindow->SetActive(false);
    PlaySe(clips_->refresh);
    Note("extend");
    StartFlow(RefreshGame(PlayModel::refreshRemaningTime));
}

engine::Flow<> QuizController::RefreshGame(float restartTime) {
    StopFlow(timeupFlow_);
    timeupFlow_ = {};
    engine::Animator& gaugeAnim = *view_.timerGaugeAnimator;
    gaugeAnim.SetEnabled(true);
    gaugeAnim.Play("refreshTimerGauge");
    co_await engine::Wait::Seconds(0.3);
    model_.Refreshing();
    while (gaugeAnim.NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    StopSe();
    retireClickCheck_ = 0;
    co_await engine::Wait::Seconds(0.5);
    // A quit window opened during the refill keeps it waiting here.
    while (view_.quitWindow->ActiveSelf()) co_await engine::Wait::NextFrame();
    const bool questionOpen = !view_.questionText->question.empty();
    model_.Refresh(restartTime, questionOpen);
    timerGaugeRTx_ = view_.timerGauge->rect.w;
    gaugeAnim.SetEnabled(false);
    if (App().Store().GetInt(SaveDataKey::BGMFlg, -1) == 1 && m_.sound->audioSourceBGM)
        m_.sound->audioSourceBGM->UnPause();
    if (!questionOpen) {
        retireClickCheck_ = 1;
        ResetGameWindow();
    } else {
        // The question that was open at the time-up stays, with its labels.
        StartCountdown(true);
    }
}

// ---------------------------------------------------------------------------
// Items.

engine::Flow<> QuizController::ShowItemEffect() {
    view_.difficulty->SetVisible(true);
    auto show = [this](ItemData::ItemType base, ItemData::ItemType plus, bool baseFlag, bool plusFlag) {
        const auto b = static_cast<std::size_t>(base), p = static_cast<std::size_t>(plus);
        if (p < view_.itemIcons.size()) view_.itemIcons[p]->SetActive(plusFlag);
        if (b < view_.itemIcons.size()) view_.itemIcons[b]->SetActive(baseFlag && !plusFlag);
    };
    using IT = ItemData::ItemType;
    const PlayModel& m = model_;
    show(IT::DecreaseDifficulty, IT::DecreaseDifficultyPlus, m.decreaseDifficultyFlag(), m.decreaseDifficultyPlusFlag());
    if (m.decreaseDifficultyFlag() || m.decreaseDifficultyPlusFlag()) view_.difficultyAnimator->Play("difficultyTextChange");
    show(IT::DecreaseChoices, IT::DecreaseChoicesPlus, m.decreaseChoicesFlag(), m.decreaseChoicesPlusFlag());
    show(IT::SlowTimeSpeed, IT::SlowTimeSpeedPlus, m.slowTimeSpeedFlag(), m.slowTimeSpeedPlusFlag());
    if (m.slowTimeSpeedFlag() || m.slowTimeSpeedPlusFlag()) {
        view_.timerGaugeAnimator->SetEnabled(true);
        view_.timerGaugeAnimator->Play("gaugeChange");
    }
    view_.itemIconsAnimator->Play("ItemIconFlick");
    co_await engine::Wait::Seconds(1.5);
    view_.timerGaugeAnimator->SetEnabled(false);
}

}  // namespace zanbel
