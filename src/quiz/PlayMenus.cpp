/*
 * Opens and closes the quit and retire windows over a play, and holds the play underneath while
 * one is up. Opening runs through PauseForWindow and closing through ResumeFromWindow: both touch
 * the model's clock only in quizStart, then pass the state to PlayWindows::Hold for the
 * animations. retireClickCheck_ ties the two sides together, since opening a window drops it to 0
 * and closing one puts it back to 1.
 */
#include "quiz/PlayMenus.h"

#include "app/SoundData.h"
#include "engine/scene/Application.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuizSprites.h"
#include "quiz/QuizView.h"
#include "quiz/model/PlayModel.h"

namespace zanbel {

using GS = PlayModel::GameState;

PlayMenus::PlayMenus(const QuizView& view, PlayModel& model, PlayWindows& windows, const SoundData& sounds)
    : view_(view), model_(model), windows_(windows), sounds_(sounds) {
    engine::Resources& res = windows.App().Res();
    retireOn_ = res.LoadTexture(sprites::RetireOn);
    retireOff_ = res.LoadTexture(sprites::RetireOff);
}

bool PlayMenus::WindowOpen() const { return view_.retireWindow->ActiveSelf() || view_.quitWindow->ActiveSelf(); }

void PlayMenus::PlayTap(bool cancel) {
    windows_.PlaySe(cancel ? sounds_.PersistentSes().cancel : sounds_.PersistentSes().tap);
}

void PlayMenus::PauseForWindow() {
    if (model_.gameState() == GS::quizStart) model_.Pause();
    windows_.Hold(model_.gameState(), true);
}

void PlayMenus::ResumeFromWindow() {
    // Resumed in place: the same labels, toggles and time; the reveal goes on
    // from where it stopped.
    if (model_.gameState() == GS::quizStart) model_.Resume();
    windows_.Hold(model_.gameState(), false);
}

void PlayMenus::OnBackKey() {
    // The gate falls before the state is looked at, so ShowRetire is refused from here on;
    // gameStart alone raises it again, because no window opens there.
    retireClickCheck_ = 0;
    switch (model_.gameState()) {
        case GS::gameStart: retireClickCheck_ = 1; return;
        case GS::once: return;
        case GS::quizStart: PlayTap(false); [[fallthrough]];
        case GS::correct:
        case GS::incorrect:
        case GS::reflesh: PauseForWindow(); break;
        default: break;
    }
    view_.quitWindow->SetActive(true);
}

void PlayMenus::ReturnGame() {
    // Without an open quit window this must do nothing, or a stray call would resume a play that
    // another window still holds.
    if (!view_.quitWindow->ActiveSelf()) return;
    retireClickCheck_ = 1;
    if (model_.gameState() == GS::quizStart) PlayTap(true);
    ResumeFromWindow();
    if (model_.gameState() != GS::once) view_.quitWindow->SetActive(false);
}

void PlayMenus::ShowRetire() {
    const GS state = model_.gameState();
    if (retireClickCheck_ != 1 ||
        (state != GS::quizStart && state != GS::correct && state != GS::incorrect && state != GS::reflesh))
        return;
    retireClickCheck_ = 0;
    if (state == GS::quizStart) PlayTap(false);
    PauseForWindow();
    if (state == GS::quizStart) view_.retireImage->sprite = retireOff_;
    view_.retireWindow->SetActive(true);
}

void PlayMenus::CloseRetire() {
    if (!view_.retireWindow->ActiveSelf()) return;
    retireClickCheck_ = 1;
    // The same test decides the sound and the button's picture, matching what ShowRetire changed
    // on opening.
    const bool asking = model_.gameState() == GS::quizStart;
    if (asking) PlayTap(true);
    ResumeFromWindow();
    if (asking) view_.retireImage->sprite = retireOn_;
    view_.retireWindow->SetActive(false);
}

}  // namespace zanbel
