// The chance question, the time extension and the items in force.
#include <algorithm>

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "app/ButtonLayoutReset.h"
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
    if (view.redWindow) view.redWindow->SetActive(false);
    // The effect source is stopped before the chance sound is started; in the other order the stop
    // could cut off the chance sound itself.
    if (SoundManager* sound = SoundManager::Instance(App()); sound && sound->audioSourceSE)
        sound->audioSourceSE->Stop();
    PlaySe(clips_->chance);
    if (view.reveal) view.reveal->Stop();
    if (view.chanceWindow) view.chanceWindow->SetActive(true);
    Note("chance");
    StartFlow(ChanceRoutine());
}

// Runs over many frames: plays the opening clip, swaps the gauge, answer number and item icons for
// the chance images while the chance window is still open, then silences the music and waits for
// ResetGameWindowForChance to bring the question on.
engine::Flow<> QuizController::ChanceRoutine() {
    engine::Animator* anim = view.chanceAnimator;
    if (anim) anim->Play("chanceImageStart");
    // Play gets one frame to take hold before progress is read; the loop below could otherwise see
    // the time of an earlier clip and end at once.
    co_await engine::Wait::NextFrame();
    // A normalized time of 1.0 is one full pass of the clip, so the loop leaves once it is
    // exceeded. Without an animator only the fixed waits pace the announcement.
    if (anim)
        while (anim->NormalizedTime(0) <= 1.0f) co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(1.0);
    if (view.timerGauge && view.timerGauge->Parent()) view.timerGauge->Parent()->SetActive(false);
    if (view.answerNumber) view.answerNumber->SetActive(false);
    if (view.chanceImages) view.chanceImages->SetActive(true);
    if (anim) anim->Play("chanceImageEnd");
    co_await engine::Wait::Seconds(0.3);
    if (view.difficulty) view.difficulty->SetVisible(false);
    for (std::size_t i = 0; i < view.itemIcons.size(); ++i)
        if (auto* icon = view.itemIcons[i]) icon->SetActive(false);
    // This waits for chanceImageEnd, started before the 0.3 second pause. It polls every 0.1
    // seconds, so the window may close slightly after the clip ends.
    if (anim)
        while (anim->NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    if (SoundManager* sound = SoundManager::Instance(App()); sound && sound->audioSourceBGM)
        sound->audioSourceBGM->Stop();
    if (view.chanceWindow) view.chanceWindow->SetActive(false);
    co_await ResetGameWindowForChance();
}

// Moves no index itself: the bank must already stand on the chance question when this runs,
// because the number, genre, music and text are all taken from the current entry.
engine::Flow<> QuizController::ResetGameWindowForChance() {
    ClearQuestionArea();
    if (MultiAnswerQuizViewModel* multi = view.multiAnswer) multi->InitializeButtons();
    ShowQuestionNumber();
    // The chance question was found before the chance was announced (CheckClear).
    QuizData* bank = QuizData::Instance(App());
    // Set before the music is chosen, since the track depends on it. Without a bank it is false
    // and the chance track plays.
    multiAnswerQuizFlag = bank && bank->IsMultiAnswerQuiz();
    PlayMusic(multiAnswerQuizFlag ? clips_->multiAnswerMusic : clips_->chanceMusic, 0.0f);
    if (bank) ShowGenre(bank->GetGenre());
    PlaySe(clips_->question);
    gameState = GS::gameStart;
    co_await engine::Wait::Seconds(1.0);
    ShowText();
}

// ---------------------------------------------------------------------------
// The time extension.

void QuizController::CloseReward() {
    // The window is closed at the end, so a repeated call stops here and cannot save the play a
    // second time.
    if (!view.rewardWindow || !view.rewardWindow->ActiveSelf()) return;
    // Whatever ended the time, the open question is recorded once: the flag
    // knows whether it still waits for its record.
    SaveResult(false);
    SaveQuizResult();
    if (SoundData* data = SoundData::Instance(App())) PlaySe(data->PersistentSes().cancel);
    view.rewardWindow->SetActive(false);
}

void QuizController::OnClickRewardPremium() {
    // viewCount is the ticket for one extension: it must be exactly 1 and drops to 0 before
    // anything else happens, so a second tap is refused.
    if (viewCount != 1 || !view.rewardWindow || !view.rewardWindow->ActiveSelf()) return;
    viewCount = 0;
    // Child 2 is switched off itself, not just through its window, so it stays hidden if the
    // window is opened again. The size check keeps the index in range.
    if (view.timeupWindow && view.timeupWindow->Children().size() > 2) view.timeupWindow->Children()[2]->SetActive(false);
    view.rewardWindow->SetActive(false);
    if (view.resultWindow) view.resultWindow->SetActive(false);
    if (view.timeupWindow) view.timeupWindow->SetActive(false);
    PlaySe(clips_->refresh);
    Note("extend");
    StartFlow(RefreshGame(refreshRemaningTime));
}

engine::Flow<> QuizController::RefreshGame(float restartTime) {
    // The time-up flow goes first; left running, it could still end the play while the extension
    // is being given.
    StopFlow(timeupFlow_);
    timeupFlow_ = {};
    engine::Animator* gaugeAnim = view.timerGaugeAnimator;
    if (gaugeAnim) {
        gaugeAnim->SetEnabled(true);
        gaugeAnim->Play("refreshTimerGauge");
    }
    co_await engine::Wait::Seconds(0.3);
    gameState = GS::reflesh;
    if (gaugeAnim)
        while (gaugeAnim->NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    if (SoundManager* sound = SoundManager::Instance(App()); sound && sound->audioSourceSE)
        sound->audioSourceSE->Stop();
    retireClickCheck = 0;
    co_await engine::Wait::Seconds(0.5);
    // A quit window opened during the refill keeps it waiting here.
    while (view.quitWindow && view.quitWindow->ActiveSelf()) co_await engine::Wait::NextFrame();
    // Remaining and full time both take the new value, so the countdown begins as full. The red
    // threshold is a third of it, for example 10 for a restart time of 30, and clearing redShown_
    // lets the warning appear again.
    remaningGameTime = gameTime = restartTime;
    redFlashTime = restartTime / 3.0f;
    redShown_ = false;
    // The width is read after the refill clip has finished and before its animator is switched
    // off. Without a gauge the earlier width is kept.
    timerGaugeRTx = view.timerGauge ? view.timerGauge->rect.w : timerGaugeRTx;
    if (gaugeAnim) gaugeAnim->SetEnabled(false);
    // A setting that was never stored reads as -1, so the music resumes only on an explicit 1.
    if (App().Store().GetInt(SaveDataKey::BGMFlg, -1) == 1)
        if (SoundManager* sound = SoundManager::Instance(App()); sound && sound->audioSourceBGM)
            sound->audioSourceBGM->UnPause();
    // An empty text means there is no question to return to, so the next one is brought on instead
    // of a countdown being restarted.
    const bool questionOpen = view.questionText && !view.questionText->question.empty();
    if (!questionOpen) {
        gameState = GS::gameStart;
        retireClickCheck = 1;
        ResetGameWindow();
    } else {
        // The question that was open at the time-up stays, with its labels.
        StartCountdown(true);
    }
}

// ---------------------------------------------------------------------------
// Items.

void QuizController::SetItemFlags() {
    ItemData* items = ItemData::Instance(App());
    if (!items) return;
    auto inForce = [list = items->GetActiveItemList()](ItemData::ItemType t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    // The plus flags come first because the base flags are derived from them. With SlowTimeSpeed
    // and SlowTimeSpeedPlus both active, only the plus flag ends up true, so at most one of each
    // pair is set.
    decreaseDifficultyPlusFlag = inForce(ItemData::ItemType::DecreaseDifficultyPlus);
    decreaseChoicesPlusFlag = inForce(ItemData::ItemType::DecreaseChoicesPlus);
    slowTimeSpeedPlusFlag = inForce(ItemData::ItemType::SlowTimeSpeedPlus);
    decreaseDifficultyFlag = inForce(ItemData::ItemType::DecreaseDifficulty) && !decreaseDifficultyPlusFlag;
    decreaseChoicesFlag = inForce(ItemData::ItemType::DecreaseChoices) && !decreaseChoicesPlusFlag;
    slowTimeSpeedFlag = inForce(ItemData::ItemType::SlowTimeSpeed) && !slowTimeSpeedPlusFlag;
}

void QuizController::SetRemainingGameTime() {
    ItemData* items = ItemData::Instance(App());
    // Reset on each call so an earlier slowdown does not carry over when no slowing item is in
    // force.
    timerScale = 1.0f;
    if (items && slowTimeSpeedPlusFlag)
        timerScale = items->SlowedTimeScalePlus();
    else if (items && slowTimeSpeedFlag)
        timerScale = items->SlowedTimeScale();
    gameTime = remaningGameTime;
}

engine::Flow<> QuizController::ShowItemEffect() {
    if (view.difficulty) view.difficulty->SetVisible(true);
    // Icons are found by the numeric value of the item type; a type beyond the list gives null and
    // is skipped.
    auto icon = [this](ItemData::ItemType t) -> engine::Node* {
        const auto i = static_cast<std::size_t>(t);
        return i < view.itemIcons.size() ? view.itemIcons[i] : nullptr;
    };
    auto show = [&](ItemData::ItemType base, ItemData::ItemType plus, bool baseFlag, bool plusFlag) {
        if (engine::Node* n = icon(plus)) n->SetActive(plusFlag);
        if (engine::Node* n = icon(base)) n->SetActive(baseFlag && !plusFlag);
    };
    using IT = ItemData::ItemType;
    show(IT::DecreaseDifficulty, IT::DecreaseDifficultyPlus, decreaseDifficultyFlag, decreaseDifficultyPlusFlag);
    if ((decreaseDifficultyFlag || decreaseDifficultyPlusFlag) && view.difficultyAnimator)
        view.difficultyAnimator->Play("difficultyTextChange");
    show(IT::DecreaseChoices, IT::DecreaseChoicesPlus, decreaseChoicesFlag, decreaseChoicesPlusFlag);
    show(IT::SlowTimeSpeed, IT::SlowTimeSpeedPlus, slowTimeSpeedFlag, slowTimeSpeedPlusFlag);
    if ((slowTimeSpeedFlag || slowTimeSpeedPlusFlag) && view.timerGaugeAnimator) {
        view.timerGaugeAnimator->SetEnabled(true);
        view.timerGaugeAnimator->Play("gaugeChange");
    }
    if (view.itemIconsAnimator) view.itemIconsAnimator->Play("ItemIconFlick");
    co_await engine::Wait::Seconds(1.5);
    // The gauge animator is enabled just for this effect and switched off after the 1.5 seconds,
    // so it does not go on driving the gauge.
    if (view.timerGaugeAnimator) view.timerGaugeAnimator->SetEnabled(false);
}

}  // namespace zanbel
