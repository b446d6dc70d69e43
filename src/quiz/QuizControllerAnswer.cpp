// The answers of a play: judging, recording, the correct and wrong
// presentations, the clear check, the clear and the time-up.
#include <cmath>

#include "app/CameraShake.h"
#include "app/ChangeImages.h"
#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SavePolicy.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "debug/DebugData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizAnimations.h"
#include "quiz/QuizController.h"
#include "quiz/QuizControllerClips.h"
#include "quiz/QuizSprites.h"
#include "common/ResultQuizData.h"
#include "result/AchievementDate.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImages.h"

namespace zanbel {

using GS = QuizController::GameState;

std::shared_ptr<QuizController::Clips> QuizController::Clips::Load(engine::Application& app) {
    auto c = std::make_shared<Clips>();
    auto* cache = app.TryService<engine::ClipCache>();
    if (!cache) return c;
    auto se = [cache](const char* name) { return cache->Load(std::string("Sounds/SE/") + name); };
    c->question = se("Question");
    c->correct = se("Correct");
    c->wrong = se("Wrong");
    c->regret = se("Regret");
    c->clear = se("Clear");
    c->perfect = se("Perfect");
    c->timeup = se("Timeup");
    c->timeup2 = se("Timeup2");
    c->chance = se("Chance");
    c->refresh = se("Refresh");
    c->voice1 = se("Continue1");
    c->voice2 = se("Continue2");
    c->voice3 = se("Continue3");
    c->chanceMusic = cache->Load("Sounds/BGM/ChanceBGM");
    c->multiAnswerMusic = cache->Load("Sounds/BGM/MultiAnswerBGM");
    return c;
}

// ---------------------------------------------------------------------------
// Judging.

bool QuizController::IsAnswerable() const {
    return model_.gameState() == GS::quizStart && !model_.IsPaused() && !WindowOpen();
}

void QuizController::OnClick(int button) {
    if (!IsAnswerable()) return;
    JudgeChoice(button);
}

void QuizController::JudgeChoice(int button) {
    if (button < 0 || button >= static_cast<int>(view_.answerLabels.size())) return;
    view_.reveal->SetEnabled(false);
    view_.reveal->Stop();
    const bool right = view_.answerLabels[button]->text == trueAnswer_;
    engine::Node& box = *view_.textBox[button];
    if (right) {
        if (auto* face = box.GetComponent<engine::Image>()) face->sprite = correctSprite_;
        view_.correctMarks[button]->SetActive(true);
    } else {
        if (auto* face = box.GetComponent<engine::Image>()) face->sprite = wrongSprite_;
        view_.wrongMarks[button]->SetActive(true);
        ChangeImages().IncorrectChangeButtonImage(view_.textBox[answerBoxIndex_], correctSprite_,
                                                  view_.textBox[answerBoxIndex_]);
    }
    Judge(right);
}

void QuizController::OnClickMultiAnswerQuizChoice(int choiceIndex) {
    if (model_.gameState() != GS::quizStart || model_.IsPaused()) return;
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    if (choiceIndex < 0 || choiceIndex >= static_cast<int>(multi.multiAnswerQuizButtons.size())) return;
    multi.multiAnswerQuizButtons[choiceIndex].OnClickButton();
}

void QuizController::OnClickMultiAnswerQuizDeside() {
    if (!IsAnswerable()) return;
    JudgeMultiAnswerChoice();
}

void QuizController::JudgeMultiAnswerChoice() {
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    view_.reveal->SetEnabled(false);
    view_.reveal->Stop();
    const bool right = multi.IsAnsweredCorrectly();
    if (!right)
        for (auto& b : multi.multiAnswerQuizButtons) {
            if (b.IsCorrect) b.SetCorrectImage(true);
            if (b.IsSelected && !b.IsCorrect) b.SetBackgroundGray();
        }
    Judge(right);
}

void QuizController::Judge(bool correct) {
    PlayModel::Judged judged = model_.Answer(correct);
    if (judged.record) SaveResult(correct);
    StartFlow(correct ? CorrectRoutine(std::move(judged)) : IncorrectRoutine(std::move(judged)));
}

std::vector<engine::Node*> QuizController::AnswerTaps(bool correct) const {
    std::vector<engine::Node*> taps;
    if (currentQuizType_ == QuizData::QuizType::MultiAnswer) {
        // Right: exactly the correct set. Wrong: the correct set with the first
        // button's choice turned the other way.
        for (const auto& b : view_.multiAnswer->multiAnswerQuizButtons) {
            const bool want = correct || b.ButtonIndex != 0 ? b.IsCorrect : !b.IsCorrect;
            if (want != b.IsSelected) taps.push_back(&view_.toggleButtons[b.ButtonIndex]->GetNode());
        }
        taps.push_back(&view_.decide->GetNode());
        return taps;
    }
    for (std::size_t i = 0; i < view_.answerLabels.size(); ++i) {
        if (!view_.answerButtons[i]->Interactable()) continue;
        if ((view_.answerLabels[i]->text == trueAnswer_) == correct) {
            taps.push_back(view_.textBox[i]);
            break;
        }
    }
    return taps;
}

// ---------------------------------------------------------------------------
// Recording.

void QuizController::SaveResult(bool correct) {
    std::vector<std::string> correctTexts, answerTexts;
    if (currentQuizType_ == QuizData::QuizType::MultiAnswer) {
        answerTexts = view_.multiAnswer->GetAllSelectedSourceText();
        correctTexts = view_.multiAnswer->GetAllCorrectSourceText();
    } else {
        const std::string& right = choiceText_[answerIndex];
        answerTexts = {correct ? right : std::string(ResultQuizData::WrongAnswerText)};
        correctTexts = {right};
    }
    m_.record->SaveQuestionAndJudgeResult(
        static_cast<std::int32_t>(currentQuizType_), questionTextForResult_, std::move(correctTexts),
        std::move(answerTexts), std::string(correct ? ResultQuizData::CorrectJudge : ResultQuizData::IncorrectJudge),
        imagefile_, remarksForResult_);
    Note("record " + std::to_string(m_.record->resultDataList.size()) + (correct ? " correct" : " incorrect"));
}

// ---------------------------------------------------------------------------
// The presentations.

engine::Flow<> QuizController::CorrectRoutine(PlayModel::Judged judged) {
    engine::Application& app = App();
    m_.digits->OneBiteChangeNumberImage_Red(view_.correctCounter[0], model_.totalAnswer());
    if (judged.voice) {
        const int pick = static_cast<int>(app.Rand().Range(0, 3));
        PlaySe(continueVoices_[static_cast<std::size_t>(std::clamp(pick, 0, 2))]);
    }
    Raise(judged.counters);
    PlaySe(clips_->correct);
    TimerGuageStop();
    SetCorrectCountAnimation();
    m_.digits->ChangeNumberImages_AnswwerTime(view_.answerTime.Pointers(), judged.answerTimeHundredths, 1000);

    view_.correctWindow->SetActive(true);
    engine::Animator& anim = *view_.correctAnimator;
    if (model_.IsZanbelChanceFlagOn()) {
        view_.answerTimeRow->SetActive(false);
        view_.pointImage->sprite = app.Res().LoadTexture(sprites::Point(judged.chancePoints));
        view_.pointImage->GetNode().SetActive(true);
        anim.Play("pointGet", 3);
    } else {
        view_.answerTimeRow->SetActive(true);
        view_.pointImage->GetNode().SetActive(false);
    }
    anim.Play("correct");
    anim.Play(judged.revenge ? "revenge" : "revengeStay", 1);
    co_await engine::Wait::Seconds(1.0);
    co_await engine::WaitAnimatorDone(anim);
    view_.correctWindow->SetActive(false);
    SetNextQuiz(true);
}

engine::Flow<> QuizController::IncorrectRoutine(PlayModel::Judged judged) {
    SetCorrectCountAnimation();
    view_.shake->Shake(0.5f, 20.0f);
    PlaySe(clips_->wrong);
    if (judged.regret) PlaySe(clips_->regret);

    TimerGuageStop();
    const float oldRed = view_.redGauge->rect.w;
    if (model_.gameTime() > 0)
        view_.timerGauge->rect.w = std::max(0.0f, timerGaugeRTx_ * model_.remaningGameTime() / model_.gameTime());

    view_.incorrectWindow->SetActive(true);
    view_.incorrectAnimator->Play("incorrect");
    engine::Animator& red = *view_.redGaugeAnimator;
    red.AddState(quizanim::RedGaugeFall(oldRed, view_.timerGauge->rect.w));
    red.SetEnabled(true);
    red.Play("redTimerGauge");
    co_await engine::WaitAnimatorDone(*view_.incorrectAnimator);
    red.SetEnabled(false);
    view_.redGauge->rect.w = view_.timerGauge->rect.w;
    view_.incorrectWindow->SetActive(false);
    SetNextQuiz(false);
}

void QuizController::SetCorrectCountAnimation() {
    engine::Animator& anim = *view_.correctCounterAnimator;
    if (model_.totalAnswer() == 4)
        anim.Play(model_.continuCorrectAnswer() == 4 ? "perfectChance" : "clearChance");
    else
        anim.Play("Empty");
}

void QuizController::SetNextQuiz(bool correct) {
    m_.bank->AddSeenQuizList(correct);
    ClearLastTimeCorrectUI();
    m_.bank->AddQuizIndex();
    CheckClear();
}

void QuizController::CheckClear() {
    const PlayModel::ClearCheck check =
        model_.CheckClear(App().Store().GetInt(SaveDataKey::TotalClear), m_.debug->ZanbelChanceEveryTimeFlag);
    Raise(check.counters);
    if (check.next == PlayModel::Next::Question) {
        ResetGameWindow();
        return;
    }
    if (check.next == PlayModel::Next::ChanceDue) {
        // The walk comes first: the chance is announced (and recorded) only
        // when a chance question is really there to ask. The bank applies
        // the developer switches of its own walk.
        if (m_.bank->CheckQuizIndexForChance()) {
            // The clear is kept whole before the chance question: leaving
            // during it loses only the bonus.
            Raise(model_.StartChance());
            SaveQuizResult();
            ChanceEvent();
            return;
        }
        Note("no chance question");
    }
    ClearEvent();
}

void QuizController::ClearEvent() {
    view_.redWindow->SetActive(false);
    if (m_.sound->audioSourceBGM) m_.sound->audioSourceBGM->Stop();
    PlaySe(model_.IsPerfect() ? clips_->perfect : clips_->clear);
    TimerGuageStop();
    view_.reveal->Stop();
    PlayModel::Cleared cleared = model_.Clear();
    Raise(cleared.counters);
    SaveQuizResult();
    StartFlow(ClearRoutine(std::move(cleared)));
}

engine::Flow<> QuizController::ClearRoutine(PlayModel::Cleared cleared) {
    m_.digits->ChangeTotalScoreImage_White1(view_.resultCorrect.Pointers(), model_.totalAnswer(), MAX_SCORE_DIGIT);
    m_.digits->ChangeTotalScoreImage_White1(view_.resultScore.Pointers(), cleared.score, MAX_SCORE_DIGIT);
    view_.clearWindow->SetActive(true);
    view_.clearAnimator->Play("clear");
    co_await engine::WaitAnimatorDone(*view_.clearAnimator);
    view_.resultWindow->SetActive(true);
    view_.clearParticles->Play();
    const int result = cleared.perfect ? ResultQuizData::PerfectResult : ResultQuizData::ClearResult;
    if (cleared.perfect) {
        for (std::size_t i = 0; i < view_.perfectImages.size(); ++i) view_.perfectImages[i]->SetActive(true);
        view_.resultAnimator->Play("perfectBonus");
        view_.perfectParticles->Play();
    }
    Note("play result " + std::to_string(result) + " score " + std::to_string(cleared.score) + " chance " +
         std::to_string(model_.IsZanbelChanceFlagOn() ? 1 : 0));
    model_.End();
}

// ---------------------------------------------------------------------------
// Time-up.

void QuizController::OnTimeUp() {
    const PlayModel::TimedUp timedUp = model_.TimeUp();
    if (timedUp.clearQuestion) {
        view_.questionText->ShowTextStart(view_.questionLabel, "", 0.0f);
        RemoveChoice();
    }
    view_.redWindow->SetActive(false);
    PlaySe(clips_->timeup);
    view_.reveal->Stop();
    if (m_.sound->audioSourceBGM) m_.sound->audioSourceBGM->Pause();
    if (timedUp.saveNow) SaveQuizResult();
    m_.digits->ChangeTotalScoreImage_White1(view_.resultCorrect.Pointers(), model_.totalAnswer(), MAX_SCORE_DIGIT);
    m_.digits->ChangeTotalScoreImage_White1(view_.resultScore.Pointers(), model_.totalAnswer(), MAX_SCORE_DIGIT);
    view_.timeupWindow->SetActive(true);
    view_.timeupCaptionPlate->SetActive(true);
    StopFlow(timeupFlow_);
    timeupFlow_ = StartFlow(CheckTimeupSoundFinished());
    Note("play result 0 score " + std::to_string(timedUp.score) + " chance " +
         std::to_string(model_.IsZanbelChanceFlagOn() ? 1 : 0));
}

engine::Flow<> QuizController::CheckTimeupSoundFinished() {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(timeupDirectingWait1);
    PlaySe(clips_->timeup2);
    view_.timeupAnimator->Play("timeupImage");
    model_.TimeUpShown();
    while (view_.timeupAnimator->NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    co_await engine::Wait::Seconds(timeupDirectingWait2);
    view_.resultWindow->SetActive(true);
    if (model_.viewCount() == 1) view_.rewardWindow->SetActive(true);
    model_.End();
}

void QuizController::SaveQuizResult() {
    // One save holds the whole play, wherever the player leaves afterwards:
    // the seen-quiz record, the correct answers and the score, and the play
    // itself with its day.
    engine::Application& app = App();
    engine::PersistentStore& store = app.Store();
    m_.bank->SaveSeenQuizzes();
    const PlayModel::TotalsUpdate update = model_.CountTotals(
        {store.GetInt(SaveDataKey::TotalCorrectAnswer), store.GetInt(SaveDataKey::TotalScore),
         store.GetInt(AchievementSaveDataKey::OnePlayScore), store.GetInt(AchievementSaveDataKey::TotalPlayCount)});
    store.SetInt(SaveDataKey::TotalCorrectAnswer, update.totals.totalCorrectAnswer);
    store.SetInt(SaveDataKey::TotalScore, update.totals.totalScore);
    if (update.onePlayChanged) store.SetInt(AchievementSaveDataKey::OnePlayScore, update.totals.onePlayScore);
    if (update.firstCount) {
        store.SetInt(AchievementSaveDataKey::TotalPlayCount, update.totals.totalPlayCount);
        AchievementDate(store, playStartedAt_).CheckPlayDate();
    }
    SaveAt(app, SavePoint::PlayEnded);
}

void QuizController::GoToResult() {
    if (!view_.resultWindow->ActiveSelf() || view_.rewardWindow->ActiveSelf() || view_.quitWindow->ActiveSelf())
        return;
    if (model_.gameState() == GS::once) return;
    engine::Application& app = App();
    model_.Leave();
    // The play was counted and saved when it ended (SaveQuizResult); a save
    // that failed then is tried again here.
    if (app.Store().PendingChanges() > 0) SaveAt(app, SavePoint::PlayEnded);
    // The seen record is in the store since the play ended: the bank forgets
    // this play's bookkeeping as the play hands over.
    m_.bank->ClearSeenQuiz();
    m_.fade->FadeOutWithScene(SceneNames::Result, model_.Outcome());
}

}  // namespace zanbel
