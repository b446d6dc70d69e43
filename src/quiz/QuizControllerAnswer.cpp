// The answers of a play: judging, recording, the correct and wrong
// presentations, the clear check, the clear and the time-up.
#include <cmath>

#include "app/CameraShake.h"
#include "app/ChangeImages.h"
#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "debug/DebugData.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Ruby.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizAnimations.h"
#include "quiz/QuizController.h"
#include "quiz/QuizControllerClips.h"
#include "quiz/QuizSprites.h"
#include "quiz/ResultQuizData.h"
#include "result/AchievementDate.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImages.h"
#include "result/TitleName.h"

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
    return gameState == GS::quizStart && !paused_ && !(view.retireWindow && view.retireWindow->ActiveSelf()) &&
           !(view.quitWindow && view.quitWindow->ActiveSelf());
}

void QuizController::OnClick(int button) {
    if (!IsAnswerable()) return;
    JudgeChoice(button);
}

void QuizController::JudgeChoice(int button) {
    if (button < 0 || button >= static_cast<int>(view.answerLabels.size())) return;
    if (view.reveal) {
        view.reveal->SetEnabled(false);
        view.reveal->Stop();
    }
    engine::Text* label = view.answerLabels[button];
    // Judged by the plain text: the bank refuses choices equal once their readings are taken away.
    const bool right = label && engine::Ruby::Plain(label->text) == engine::Ruby::Plain(trueAnswer);
    ChangeImages images;
    if (right) {
        if (auto* face = view.textBox[button]->GetComponent<engine::Image>()) face->sprite = correctSprite_;
        view.textBox[button]->Children().front()->SetActive(true);
        StartFlow(CorrectRoutine());
    } else {
        if (auto* face = view.textBox[button]->GetComponent<engine::Image>()) face->sprite = wrongSprite_;
        if (auto* mark = view.wrongMarks[button]) mark->SetActive(true);
        images.IncorrectChangeButtonImage(view.textBox[answerBoxIndex], correctSprite_, view.textBox[answerBoxIndex]);
        StartFlow(IncorrectRoutine());
    }
}

void QuizController::OnClickMultiAnswerQuizChoice(int choiceIndex) {
    if (gameState != GS::quizStart || paused_) return;
    MultiAnswerQuizViewModel* multi = view.multiAnswer;
    if (!multi || choiceIndex < 0 || choiceIndex >= static_cast<int>(multi->multiAnswerQuizButtons.size())) return;
    multi->multiAnswerQuizButtons[choiceIndex].OnClickButton();
}

void QuizController::OnClickMultiAnswerQuizDeside() {
    if (!IsAnswerable()) return;
    JudgeMultiAnswerChoice();
}

void QuizController::JudgeMultiAnswerChoice() {
    MultiAnswerQuizViewModel* multi = view.multiAnswer;
    if (!multi) return;
    if (view.reveal) {
        view.reveal->SetEnabled(false);
        view.reveal->Stop();
    }
    if (multi->IsAnsweredCorrectly()) {
        StartFlow(CorrectRoutine());
        return;
    }
    for (auto& b : multi->multiAnswerQuizButtons) {
        if (b.IsCorrect) b.SetCorrectImage(true);
        if (b.IsSelected && !b.IsCorrect) b.SetBackgroundGray();
    }
    StartFlow(IncorrectRoutine());
}

std::vector<engine::Node*> QuizController::AnswerTaps(bool correct) const {
    std::vector<engine::Node*> taps;
    if (currentQuizType == QuizData::QuizType::MultiAnswer) {
        const MultiAnswerQuizViewModel* multi = view.multiAnswer;
        if (!multi) return taps;
        // Right: exactly the correct set. Wrong: the correct set with the first
        // button's choice turned the other way.
        for (const auto& b : multi->multiAnswerQuizButtons) {
            const bool want = correct || b.ButtonIndex != 0 ? b.IsCorrect : !b.IsCorrect;
            if (want != b.IsSelected) taps.push_back(&view.toggleButtons[b.ButtonIndex]->GetNode());
        }
        taps.push_back(&view.decide->GetNode());
        return taps;
    }
    for (std::size_t i = 0; i < view.answerLabels.size(); ++i) {
        engine::Text* label = view.answerLabels[i];
        auto* button = view.answerButtons[i];
        if (!label || !button || !button->Interactable()) continue;
        if ((engine::Ruby::Plain(label->text) == engine::Ruby::Plain(trueAnswer)) == correct) {
            taps.push_back(view.textBox[i]);
            break;
        }
    }
    return taps;
}

// ---------------------------------------------------------------------------
// Recording.

void QuizController::SaveResult(bool correct) {
    // One flag says whether the open question still waits for its record, so
    // no path (a penalty that ends the time, a declined extension) can record
    // it twice.
    if (!openQuestionUnrecorded_) return;
    openQuestionUnrecorded_ = false;
    // The record holds plain texts (the result list, its search and the share
    // text show the words); the explanation keeps its readings, drawn there.
    std::vector<std::string> correctTexts, answerTexts;
    if (currentQuizType == QuizData::QuizType::MultiAnswer && view.multiAnswer) {
        answerTexts = view.multiAnswer->GetAllSelectedSourceText();
        correctTexts = view.multiAnswer->GetAllCorrectSourceText();
    } else {
        const std::string& right = choiceText[answerIndex];
        answerTexts = {correct ? right : std::string(ResultQuizData::WrongAnswerText)};
        correctTexts = {right};
    }
    for (auto* texts : {&answerTexts, &correctTexts})
        for (std::string& t : *texts) t = engine::Ruby::Plain(t);
    if (ResultQuizData* record = ResultQuizData::Instance(App())) {
        record->SaveQuestionAndJudgeResult(static_cast<std::int32_t>(currentQuizType),
                                           engine::Ruby::Plain(questionTextForResult),
                                           std::move(correctTexts), std::move(answerTexts),
                                           std::string(correct ? ResultQuizData::CorrectJudge
                                                               : ResultQuizData::IncorrectJudge),
                                           imagefile, remarksForResult);
        Note("record " + std::to_string(record->resultDataList.size()) + (correct ? " correct" : " incorrect"));
    }
}

// ---------------------------------------------------------------------------
// The presentations.

engine::Flow<> QuizController::CorrectRoutine() {
    gameState = GS::correct;
    chanceAnserCheker = true;
    SaveResult(true);
    ++totalAnswer;
    ++continuCorrectAnswer;
    engine::Application& app = App();
    NumberImages* digits = NumberImages::Instance(app);
    if (digits) digits->OneBiteChangeNumberImage_Red(view.correctCounter[0], totalAnswer);
    if (totalAnswer == 3 || continuCorrectAnswer > 1) {
        const int pick = static_cast<int>(app.Rand().Range(0, 3));
        PlaySe(continueVoices_[static_cast<std::size_t>(std::clamp(pick, 0, 2))]);
    }
    if (continuCorrectAnswer == information_.continuesClearNumber)
        IncrementCounter(AchievementSaveDataKey::ContinuousCorrectAnswerCount);
    if (imageQuizCheck == 1) IncrementCounter(AchievementSaveDataKey::ImageQuizCorrect);
    if (IsZanbelChanceFlagOn()) IncrementCounter(AchievementSaveDataKey::ZanbelChanceCorrectCount);
    if (currentQuizType == QuizData::QuizType::MultiAnswer)
        IncrementCounter(AchievementSaveDataKey::MultiAnswerQuizCorrectCount);
    PlaySe(clips_->correct);
    TimerGuageStop();
    SetCorrectCountAnimation();

    const int t = static_cast<int>(std::floor(answerTime * 100.0f));
    // The chance question has no clock: answerTime still holds the previous
    // question's time, so the bonus answer is never a fast answer.
    if (!IsZanbelChanceFlagOn() && information_.answerTime >= t)
        IncrementCounter(AchievementSaveDataKey::CorrectAnswerTime);
    if (digits) digits->ChangeNumberImages_AnswwerTime(view.answerTime.Pointers(), t, 1000);

    if (view.correctWindow) view.correctWindow->SetActive(true);
    engine::Animator* anim = view.correctAnimator;
    if (IsZanbelChanceFlagOn()) {
        if (view.answerTimeRow) view.answerTimeRow->SetActive(false);
        const bool perfect = perfectChecke == 1;
        const int points = perfect ? (multiAnswerQuizFlag ? 40 : 30) : (multiAnswerQuizFlag ? 30 : 20);
        if (view.pointImage) {
            view.pointImage->sprite = app.Res().LoadTexture(sprites::Point(points));
            view.pointImage->GetNode().SetActive(true);
        }
        if (anim) anim->Play("pointGet", 3);
    } else {
        if (view.answerTimeRow) view.answerTimeRow->SetActive(true);
        if (view.pointImage) view.pointImage->GetNode().SetActive(false);
    }
    QuizData* bank = QuizData::Instance(app);
    if (anim) {
        anim->Play("correct");
        if (bank && bank->IsSeenQuiz() && !bank->IsLastTimeCorrect()) {
            anim->Play("revenge", 1);
            IncrementCounter(AchievementSaveDataKey::RevengeCount);
        } else {
            anim->Play("revengeStay", 1);
        }
    }
    co_await engine::Wait::Seconds(1.0);
    if (anim) co_await engine::WaitAnimatorDone(*anim);
    if (view.correctWindow) view.correctWindow->SetActive(false);
    SetNextQuiz(true);
}

engine::Flow<> QuizController::IncorrectRoutine() {
    gameState = GS::incorrect;
    chanceAnserCheker = false;
    SaveResult(false);
    continuCorrectAnswer = 0;
    if (!IsZanbelChanceFlagOn()) --perfectChecke;
    SetCorrectCountAnimation();
    if (view.shake) view.shake->Shake(0.5f, 20.0f);
    PlaySe(clips_->wrong);
    QuizData* bank = QuizData::Instance(App());
    if (bank && bank->IsSeenQuiz() && bank->IsLastTimeCorrect()) PlaySe(clips_->regret);

    TimerGuageStop();
    remaningGameTime -= penaltyTime;
    float oldRed = view.redGauge ? view.redGauge->rect.w : 0.0f;
    if (view.timerGauge && gameTime > 0)
        view.timerGauge->rect.w = std::max(0.0f, timerGaugeRTx * remaningGameTime / gameTime);

    if (view.incorrectWindow) view.incorrectWindow->SetActive(true);
    if (view.incorrectAnimator) view.incorrectAnimator->Play("incorrect");
    if (engine::Animator* red = view.redGaugeAnimator) {
        red->AddState(quizanim::RedGaugeFall(oldRed, view.timerGauge ? view.timerGauge->rect.w : 0.0f));
        red->SetEnabled(true);
        red->Play("redTimerGauge");
    }
    if (view.incorrectAnimator) co_await engine::WaitAnimatorDone(*view.incorrectAnimator);
    if (view.redGaugeAnimator) view.redGaugeAnimator->SetEnabled(false);
    if (view.redGauge && view.timerGauge) view.redGauge->rect.w = view.timerGauge->rect.w;
    if (view.incorrectWindow) view.incorrectWindow->SetActive(false);
    SetNextQuiz(false);
}

void QuizController::SetCorrectCountAnimation() {
    engine::Animator* anim = view.correctCounterAnimator;
    if (!anim) return;
    if (totalAnswer == 4)
        anim->Play(continuCorrectAnswer == 4 ? "perfectChance" : "clearChance");
    else
        anim->Play("Empty");
}

void QuizController::SetNextQuiz(bool correct) {
    if (QuizData* bank = QuizData::Instance(App())) {
        bank->AddSeenQuizList(correct);
        ClearLastTimeCorrectUI();
        bank->AddQuizIndex();
    }
    CheckClear();
}

void QuizController::CheckClear() {
    if (totalAnswer < clearNumber) {
        ResetGameWindow();
        return;
    }
    engine::PersistentStore& store = App().Store();
    if (chanceChecker == 1 && !chanceAsked_) {
        chanceAsked_ = true;
        if (viewCount == 1) IncrementCounter(AchievementSaveDataKey::NotContinueClear);
        IncrementCounter(SaveDataKey::TotalClear);
        const int totalClear = store.GetInt(SaveDataKey::TotalClear);
        DebugData* debug = DebugData::Instance(App());
        const bool always = debug && debug->ZanbelChanceEveryTimeFlag;
        if (always || perfectChecke == 1 || totalClear % 3 == 0) {
            // The walk comes first: the chance is announced (and recorded) only
            // when a chance question is really there to ask.
            QuizData* bank = QuizData::Instance(App());
            if (bank && NextChanceQuestion(*bank)) {
                // The clear is kept whole before the chance question: leaving
                // during it loses only the bonus.
                score = ClearScore(false);
                if (perfectChecke == 1 && !perfectCounted_) {
                    perfectCounted_ = true;
                    IncrementCounter(AchievementSaveDataKey::PerfectCount);
                }
                SaveQuizResult();
                chanceChecker = 0;
                ChanceEvent();
                return;
            }
            Note("no chance question");
        }
    }
    ClearEvent();
}

bool QuizController::NextChanceQuestion(QuizData& bank) {
    // The bank applies the developer switches of its own walk.
    return bank.CheckQuizIndexForChance();
}

void QuizController::ClearEvent() {
    if (view.redWindow) view.redWindow->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance(App()); sound && sound->audioSourceBGM)
        sound->audioSourceBGM->Stop();
    PlaySe(perfectChecke == 1 ? clips_->perfect : clips_->clear);
    gameState = GS::clear;
    TimerGuageStop();
    if (view.reveal) view.reveal->Stop();
    if (remaningGameTime <= 0) remaningGameTime = 0.1f;
    score = ClearScore(true);
    if (perfectChecke == 1 && !perfectCounted_) {
        perfectCounted_ = true;
        IncrementCounter(AchievementSaveDataKey::PerfectCount);
    }
    SaveQuizResult();
    StartFlow(ClearRoutine());
}

int QuizController::ClearScore(bool withChanceBonus) const {
    const float left = remaningGameTime <= 0 ? 0.1f : remaningGameTime;
    const int base = totalAnswer + static_cast<int>(std::ceil(left * 0.5f));
    const bool chanceRight = withChanceBonus && IsZanbelChanceFlagOn() && chanceAnserCheker;
    if (perfectChecke == 1)
        return 2 * base + (chanceRight ? (multiAnswerQuizFlag ? ChancePoint_MultiAnswerQuiz_Perfect : ChancePoint_Perfect) : 0);
    return base + (chanceRight ? (multiAnswerQuizFlag ? ChancePoint_MultiAnswerQuiz_Clear : ChancePoint_Clear) : 0);
}

engine::Flow<> QuizController::ClearRoutine() {
    if (NumberImages* digits = NumberImages::Instance(App())) {
        digits->ChangeTotalScoreImage_White1(view.resultCorrect.Pointers(), totalAnswer, MAX_SCORE_DIGIT);
        digits->ChangeTotalScoreImage_White1(view.resultScore.Pointers(), score, MAX_SCORE_DIGIT);
    }
    if (view.clearWindow) view.clearWindow->SetActive(true);
    if (view.clearAnimator) {
        view.clearAnimator->Play("clear");
        co_await engine::WaitAnimatorDone(*view.clearAnimator);
    }
    if (view.resultWindow) view.resultWindow->SetActive(true);
    if (view.clearParticles) view.clearParticles->Play();
    ResultQuizData* record = ResultQuizData::Instance(App());
    const bool perfect = perfectChecke == 1;
    const int result = perfect ? ResultQuizData::PerfectResult : ResultQuizData::ClearResult;
    if (record) record->SaveGameResult(result, score, IsZanbelChanceFlagOn());
    if (perfect) {
        for (std::size_t i = 0; i < view.perfectImages.size(); ++i)
            if (auto* img = view.perfectImages[i]) img->SetActive(true);
        if (view.resultAnimator) view.resultAnimator->Play("perfectBonus");
        if (view.perfectParticles) view.perfectParticles->Play();
    }
    Note("play result " + std::to_string(result) + " score " + std::to_string(score) + " chance " +
         std::to_string(IsZanbelChanceFlagOn() ? 1 : 0));
    gameState = GS::end;
}

// ---------------------------------------------------------------------------
// Time-up.

void QuizController::OnTimeUp() {
    if (remaningGameTime < penaltyRecordedBelow) {
        if (view.questionText) view.questionText->ShowTextStart(view.questionLabel, "", 0.0f);
        RemoveChoice();
    }
    if (view.redWindow) view.redWindow->SetActive(false);
    PlaySe(clips_->timeup);
    gameState = GS::timeup;
    if (view.reveal) view.reveal->Stop();
    if (SoundManager* sound = SoundManager::Instance(App()); sound && sound->audioSourceBGM)
        sound->audioSourceBGM->Pause();
    score = totalAnswer;
    if (viewCount != 1) SaveQuizResult();
    if (NumberImages* digits = NumberImages::Instance(App())) {
        digits->ChangeTotalScoreImage_White1(view.resultCorrect.Pointers(), totalAnswer, MAX_SCORE_DIGIT);
        digits->ChangeTotalScoreImage_White1(view.resultScore.Pointers(), totalAnswer, MAX_SCORE_DIGIT);
    }
    if (view.timeupWindow) {
        view.timeupWindow->SetActive(true);
        if (view.timeupWindow->Children().size() > 2) view.timeupWindow->Children()[2]->SetActive(true);
    }
    StopFlow(timeupFlow_);
    timeupFlow_ = StartFlow(CheckTimeupSoundFinished());
    if (ResultQuizData* record = ResultQuizData::Instance(App()))
        record->SaveGameResult(ResultQuizData::TimeUpResult, score, IsZanbelChanceFlagOn());
    Note("play result 0 score " + std::to_string(score) + " chance " + std::to_string(IsZanbelChanceFlagOn() ? 1 : 0));
}

engine::Flow<> QuizController::CheckTimeupSoundFinished() {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(timeupDirectingWait1);
    PlaySe(clips_->timeup2);
    if (view.timeupAnimator) view.timeupAnimator->Play("timeupImage");
    gameState = GS::timeupImage;
    if (view.timeupAnimator)
        while (view.timeupAnimator->NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    co_await engine::Wait::Seconds(timeupDirectingWait2);
    if (view.resultWindow) view.resultWindow->SetActive(true);
    if (viewCount == 1 && view.rewardWindow) view.rewardWindow->SetActive(true);
    gameState = GS::end;
}

void QuizController::SaveQuizResult() {
    // One save holds the whole play, wherever the player leaves afterwards:
    // the seen-quiz record, the correct answers and the score, and the play
    // itself with its day. A second call in the same play (the end of the
    // chance question after the clear was saved) adds only what changed; a
    // wrong chance answer's penalty can lower the score, and with it the
    // one-play count.
    engine::Application& app = App();
    engine::PersistentStore& store = app.Store();
    if (QuizData* bank = QuizData::Instance(app)) bank->SaveSeenQuizzes();
    store.SetInt(SaveDataKey::TotalCorrectAnswer,
                 store.GetInt(SaveDataKey::TotalCorrectAnswer) + totalAnswer - savedAnswers_);
    store.SetInt(SaveDataKey::TotalScore, store.GetInt(SaveDataKey::TotalScore) + score - savedScore_);
    savedAnswers_ = totalAnswer;
    savedScore_ = score;
    const bool onePlay = score >= information_.onePlayLimit;
    if (onePlay != onePlayCounted_) {
        const std::int32_t count = store.GetInt(AchievementSaveDataKey::OnePlayScore);
        store.SetInt(AchievementSaveDataKey::OnePlayScore, onePlay ? count + 1 : std::max(0, count - 1));
        onePlayCounted_ = onePlay;
    }
    if (!playCounted_) {
        playCounted_ = true;
        IncrementCounter(AchievementSaveDataKey::TotalPlayCount);
        AchievementDate(store, playStartedAt_).CheckPlayDate();
    }
    store.Save(engine::PersistentStore::SaveKind::EndsPlay);
}

void QuizController::GoToResult() {
    if (!view.resultWindow || !view.resultWindow->ActiveSelf()) return;
    if (view.rewardWindow && view.rewardWindow->ActiveSelf()) return;
    if (view.quitWindow && view.quitWindow->ActiveSelf()) return;
    if (gameState == GS::once) return;
    engine::Application& app = App();
    engine::PersistentStore& store = app.Store();
    gameState = GS::once;
    if (TitleName* titles = TitleName::Instance(app)) titles->remainingTime = remaningGameTime;
    // The play was counted and saved when it ended (SaveQuizResult); a save
    // that failed then is tried again here.
    if (store.PendingChanges() > 0) store.Save(engine::PersistentStore::SaveKind::EndsPlay);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Result);
}

}  // namespace zanbel
