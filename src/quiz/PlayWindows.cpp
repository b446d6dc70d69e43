/*
 * Drives the windows, animations, digits and sounds around a question from the state of the play
 * model. Plain methods switch things at once, while those returning a Flow are coroutines that
 * wait for animations, so the caller awaits them to keep the sequence in order. Longer sequences
 * are split into parts, such as ShowTimeUp, TimeUpPicture and AfterTimeUpPicture, or RefillGauge,
 * AfterRefill and EndRefill, which leaves the caller room to act in between. The timer gauge and
 * the red gauge behind it are shared state: the clock, the wrong answer and the refill all work on
 * them.
 */
#include "quiz/PlayWindows.h"

#include <algorithm>

#include "app/CameraShake.h"
#include "app/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/QuizAnimations.h"
#include "quiz/QuizSprites.h"
#include "quiz/QuizView.h"
#include "app/NumberImages.h"

namespace zanbel {

using GS = PlayModel::GameState;

PlayClips PlayClips::Load(engine::Application& app) {
    PlayClips c;
    auto* cache = app.TryService<engine::ClipCache>();
    // An application without a clip cache gets the set with no clips loaded.
    if (!cache) return c;
    auto se = [cache](const char* name) { return cache->Load(std::string("Sounds/SE/") + name); };
    c.question = se("Question");
    c.correct = se("Correct");
    c.wrong = se("Wrong");
    c.regret = se("Regret");
    c.clear = se("Clear");
    c.perfect = se("Perfect");
    c.timeup = se("Timeup");
    c.timeup2 = se("Timeup2");
    c.chance = se("Chance");
    c.refresh = se("Refresh");
    c.voice1 = se("Continue1");
    c.voice2 = se("Continue2");
    c.voice3 = se("Continue3");
    c.chanceMusic = cache->Load("Sounds/BGM/ChanceBGM");
    c.multiAnswerMusic = cache->Load("Sounds/BGM/MultiAnswerBGM");
    return c;
}

PlayWindows::PlayWindows(engine::Application& app, const QuizView& view, SoundManager& sound, NumberImages& digits)
    : app_(app), view_(view), sound_(sound), digits_(digits), clips_(PlayClips::Load(app)) {}

// ---------------------------------------------------------------------------
// Sound. The sources are made with the sound manager; a host without audio has none.

void PlayWindows::PlaySe(const std::shared_ptr<engine::AudioClip>& clip) { sound_.PlaySESound(clip); }

void PlayWindows::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float delay) {
    sound_.PlayBGMSound(clip, delay);
}

void PlayWindows::PauseSe(bool pause) {
    // The source can be missing, so it is checked before use here and in the other methods that
    // reach for a source directly.
    if (!sound_.audioSourceSE) return;
    if (pause)
        sound_.audioSourceSE->Pause();
    else
        sound_.audioSourceSE->UnPause();
}

void PlayWindows::StopSe() {
    if (sound_.audioSourceSE) sound_.audioSourceSE->Stop();
}

void PlayWindows::SetLastBGMName(const std::string& name) { sound_.SetLastBGMName(name); }

void PlayWindows::StopMusic() {
    if (sound_.audioSourceBGM) sound_.audioSourceBGM->Stop();
}

// ---------------------------------------------------------------------------
// The start and the clock.

void PlayWindows::ShowDigitsAtStart(std::int32_t clearNumber) {
    digits_.OneBiteChangeNumberImage_White2(view_.clearNumber[0], clearNumber);
    digits_.OneBiteChangeNumberImage_White2(view_.startClearNumber[0], clearNumber);
    digits_.OneBiteChangeNumberImage_Red(view_.correctCounter[0], 0);
}

void PlayWindows::ShowStartImage(const PlayModel& m) {
    // The base item and its Plus form share one picture, so either flag turns it on. It starts
    // fully transparent: active, but not seen until its alpha is raised.
    view_.easyTextImage->SetActive(m.decreaseDifficultyFlag() || m.decreaseDifficultyPlusFlag());
    view_.easyTextImage->alpha = 0.0f;
    view_.slowGaugeImage->SetActive(m.slowTimeSpeedFlag() || m.slowTimeSpeedPlusFlag());
    view_.slowGaugeImage->alpha = 0.0f;
}

engine::Flow<> PlayWindows::ShowItemEffect(const PlayModel& m) {
    view_.difficulty->SetVisible(true);
    // The icons are in ItemType order: the base items, then their Plus items.
    auto show = [this](std::size_t base, bool baseFlag, bool plusFlag) {
        // Each Plus icon sits three places after its base: DecreaseChoices is 1 and its Plus form
        // 4. When both are in force only the Plus icon shows, and a shorter icon list is tolerated
        // by the size checks.
        const std::size_t plus = base + 3;
        if (plus < view_.itemIcons.size()) view_.itemIcons[plus]->SetActive(plusFlag);
        if (base < view_.itemIcons.size()) view_.itemIcons[base]->SetActive(baseFlag && !plusFlag);
    };
    show(0, m.decreaseDifficultyFlag(), m.decreaseDifficultyPlusFlag());
    if (m.decreaseDifficultyFlag() || m.decreaseDifficultyPlusFlag()) view_.difficultyAnimator->Play("difficultyTextChange");
    show(1, m.decreaseChoicesFlag(), m.decreaseChoicesPlusFlag());
    show(2, m.slowTimeSpeedFlag(), m.slowTimeSpeedPlusFlag());
    if (m.slowTimeSpeedFlag() || m.slowTimeSpeedPlusFlag()) {
        // The gauge's animator is switched on just for this effect and off again after the wait of
        // 1.5 seconds.
        view_.timerGaugeAnimator->SetEnabled(true);
        view_.timerGaugeAnimator->Play("gaugeChange");
    }
    view_.itemIconsAnimator->Play("ItemIconFlick");
    co_await engine::Wait::Seconds(1.5);
    view_.timerGaugeAnimator->SetEnabled(false);
}

void PlayWindows::Warn() {
    // Played once when the warning starts: playing it again every frame
    // would hold the flash on its first pose.
    view_.redWindow->SetActive(true);
    view_.redWindowAnimator->Play("redWindowflash");
}

void PlayWindows::SetGaugeFromTime(const PlayModel& m, float fullWidth) {
    // The width follows the clock itself, so uneven frame times cannot make
    // the gauge drift from the time that is really left.
    if (m.gameTime() <= 0) return;
    // The share of time left scales the full width: with 15 of 60 seconds left and a full width of
    // 600, the gauge is 150 wide. Time below zero gives 0, and time above the game time is capped
    // at the full width. The early return above keeps a game time of 0 out of the division.
    const float left = m.remaningGameTime();
    view_.timerGauge->rect.w = left <= 0 ? 0.0f : fullWidth * std::min(1.0f, left / m.gameTime());
    // The red gauge keeps level with the timer gauge while the clock runs, so a wrong answer finds
    // it at the last width shown.
    view_.redGauge->rect.w = view_.timerGauge->rect.w;
}

// Freezes or releases whatever moves in the given state. A MovingSpeed of 0 stops an animation at
// its present pose and 1 lets it go on from there. In quizStart only the text reveal is held, and
// the return skips PauseSe, so sound effects play on, the window's tap sound among them. Pass the
// same state for hold and release, or the wrong animator is set going.
void PlayWindows::Hold(GS state, bool hold) {
    const float speed = hold ? 0.0f : 1.0f;
    switch (state) {
        case GS::quizStart: view_.reveal->SetEnabled(!hold); return;
        case GS::correct: view_.correctAnimator->SetFloat("MovingSpeed", speed); break;
        case GS::incorrect:
            view_.incorrectAnimator->SetFloat("MovingSpeed", speed);
            view_.redGaugeAnimator->SetFloat("MovingSpeed", speed);
            break;
        case GS::reflesh: view_.timerGaugeAnimator->SetFloat("MovingSpeed", speed); break;
        default: return;
    }
    PauseSe(hold);
}

// ---------------------------------------------------------------------------
// The answers.

engine::Flow<> PlayWindows::Correct(PlayModel::Judged judged, const PlayModel& m) {
    digits_.OneBiteChangeNumberImage_Red(view_.correctCounter[0], m.totalAnswer());
    if (judged.voice) {
        const std::shared_ptr<engine::AudioClip> voices[] = {clips_.voice1, clips_.voice2, clips_.voice3};
        // The clamp keeps the index within the three voices whatever the random call returns at
        // its bounds.
        PlaySe(voices[std::clamp(static_cast<int>(app_.Rand().Range(0, 3)), 0, 2)]);
    }
    PlaySe(clips_.correct);
    SetCorrectCountAnimation(m);
    digits_.ChangeNumberImages_AnswwerTime(view_.answerTime.Pointers(), judged.answerTimeHundredths, 1000);

    view_.correctWindow->SetActive(true);
    engine::Animator& anim = *view_.correctAnimator;
    // The chance question has no clock, so its window shows the points won in place of the answer
    // time.
    view_.answerTimeRow->SetActive(!m.IsZanbelChanceFlagOn());
    if (m.IsZanbelChanceFlagOn()) {
        view_.pointImage->sprite = app_.Res().LoadTexture(sprites::Point(judged.chancePoints));
        view_.pointImage->GetNode().SetActive(true);
        anim.Play("pointGet", 3);
    } else {
        view_.pointImage->GetNode().SetActive(false);
    }
    anim.Play("correct");
    anim.Play(judged.revenge ? "revenge" : "revengeStay", 1);
    // Keeps the window up for at least a second, however soon the animation is done.
    co_await engine::Wait::Seconds(1.0);
    co_await engine::WaitAnimatorDone(anim);
    view_.correctWindow->SetActive(false);
}

engine::Flow<> PlayWindows::Incorrect(PlayModel::Judged judged, const PlayModel& m, float fullWidth) {
    SetCorrectCountAnimation(m);
    view_.shake->Shake(0.5f, 20.0f);
    PlaySe(clips_.wrong);
    if (judged.regret) PlaySe(clips_.regret);
    // The old red width is taken before the timer gauge jumps to the time now left, since the fall
    // runs from one to the other. With a full width of 600 and 20 of 60 seconds left, the timer
    // gauge goes to 200; a red gauge at 250 then falls from 250 to 200.
    const float oldRed = view_.redGauge->rect.w;
    if (m.gameTime() > 0) view_.timerGauge->rect.w = std::max(0.0f, fullWidth * m.remaningGameTime() / m.gameTime());

    view_.incorrectWindow->SetActive(true);
    view_.incorrectAnimator->Play("incorrect");
    engine::Animator& red = *view_.redGaugeAnimator;
    red.AddState(quizanim::RedGaugeFall(oldRed, view_.timerGauge->rect.w));
    red.SetEnabled(true);
    red.Play("redTimerGauge");
    co_await engine::WaitAnimatorDone(*view_.incorrectAnimator);
    red.SetEnabled(false);
    // Sets the exact end width, so the two gauges are level again whatever the last animated frame
    // left.
    view_.redGauge->rect.w = view_.timerGauge->rect.w;
    view_.incorrectWindow->SetActive(false);
}

void PlayWindows::SetCorrectCountAnimation(const PlayModel& m) {
    engine::Animator& anim = *view_.correctCounterAnimator;
    // The hint shows only at four right answers: perfectChance if all four came in a row,
    // clearChance if the run was broken. Other counts play Empty, which replaces an earlier hint.
    if (m.totalAnswer() == 4)
        anim.Play(m.continuCorrectAnswer() == 4 ? "perfectChance" : "clearChance");
    else
        anim.Play("Empty");
}

// ---------------------------------------------------------------------------
// The clear, the time-up, the chance and the extension.

void PlayWindows::ShowClearStart(bool perfect) {
    view_.redWindow->SetActive(false);
    // The music is stopped for good here, whereas ShowTimeUp only pauses it.
    StopMusic();
    PlaySe(perfect ? clips_.perfect : clips_.clear);
    view_.reveal->Stop();
}

engine::Flow<> PlayWindows::Clear(PlayModel::Cleared cleared, const PlayModel& m) {
    // The digits are set before the first window opens, so the result window never appears with
    // old numbers.
    digits_.ChangeTotalScoreImage_White1(view_.resultCorrect.Pointers(), m.totalAnswer(), MAX_SCORE_DIGIT);
    digits_.ChangeTotalScoreImage_White1(view_.resultScore.Pointers(), cleared.score, MAX_SCORE_DIGIT);
    view_.clearWindow->SetActive(true);
    view_.clearAnimator->Play("clear");
    co_await engine::WaitAnimatorDone(*view_.clearAnimator);
    view_.resultWindow->SetActive(true);
    view_.clearParticles->Play();
    if (cleared.perfect) {
        for (std::size_t i = 0; i < view_.perfectImages.size(); ++i) view_.perfectImages[i]->SetActive(true);
        view_.resultAnimator->Play("perfectBonus");
        view_.perfectParticles->Play();
    }
}

void PlayWindows::ShowTimeUp(const PlayModel& m) {
    view_.redWindow->SetActive(false);
    PlaySe(clips_.timeup);
    view_.reveal->Stop();
    // Paused, not stopped, because an extension may follow and EndRefill then lets the music go on
    // from the same place.
    if (sound_.audioSourceBGM) sound_.audioSourceBGM->Pause();
    digits_.ChangeTotalScoreImage_White1(view_.resultCorrect.Pointers(), m.totalAnswer(), MAX_SCORE_DIGIT);
    // A play that ran out of time shows its number of right answers as its score too.
    digits_.ChangeTotalScoreImage_White1(view_.resultScore.Pointers(), m.totalAnswer(), MAX_SCORE_DIGIT);
    view_.timeupWindow->SetActive(true);
    view_.timeupCaptionPlate->SetActive(true);
}

engine::Flow<> PlayWindows::TimeUpPicture() {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(timeupDirectingWait1);
    PlaySe(clips_.timeup2);
    view_.timeupAnimator->Play("timeupImage");
}

// Call this after TimeUpPicture, which starts the animation polled here. The loop ends once the
// normalized time passes 1, the end of one run; the result window follows after a further pause,
// and the extension offer with it if there is one.
engine::Flow<> PlayWindows::AfterTimeUpPicture(bool offerExtension) {
    while (view_.timeupAnimator->NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    co_await engine::Wait::Seconds(timeupDirectingWait2);
    view_.resultWindow->SetActive(true);
    if (offerExtension) view_.rewardWindow->SetActive(true);
}

void PlayWindows::ShowChance() {
    view_.redWindow->SetActive(false);
    StopSe();
    PlaySe(clips_.chance);
    view_.reveal->Stop();
    view_.chanceWindow->SetActive(true);
}

// Plays the announcement in two halves and changes the screen between them, while the chance
// window still covers the play.
engine::Flow<> PlayWindows::ChanceAnnouncement() {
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
    StopMusic();
    view_.chanceWindow->SetActive(false);
}

// Takes down everything the time-up put on the screen, including the offer itself, before the
// gauge is refilled.
void PlayWindows::ShowExtension() {
    view_.timeupCaptionPlate->SetActive(false);
    view_.rewardWindow->SetActive(false);
    view_.resultWindow->SetActive(false);
    view_.timeupWindow->SetActive(false);
    PlaySe(clips_.refresh);
}

// Starts the refill and returns after 0.3 seconds, with the animation possibly still running;
// AfterRefill waits for its end and EndRefill switches the animator off.
engine::Flow<> PlayWindows::RefillGauge() {
    view_.timerGaugeAnimator->SetEnabled(true);
    view_.timerGaugeAnimator->Play("refreshTimerGauge");
    co_await engine::Wait::Seconds(0.3);
}

engine::Flow<> PlayWindows::AfterRefill() {
    while (view_.timerGaugeAnimator->NormalizedTime(0) <= 1.0f) co_await engine::Wait::Seconds(0.1);
    StopSe();
}

void PlayWindows::EndRefill(bool music) {
    view_.timerGaugeAnimator->SetEnabled(false);
    // Resumes the music that ShowTimeUp paused; the caller passes false to leave it silent.
    if (music && sound_.audioSourceBGM) sound_.audioSourceBGM->UnPause();
}

}  // namespace zanbel
