/*
 * Drives the visibleCharacters of the Text on the same node from elapsed time. StartReveal hides
 * the text, LateUpdate raises the count each frame, and Finish shows everything and tells the
 * listeners.
 */
#include "engine/ui/TextReveal.h"

#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace engine {

Text* TextReveal::Target() const { return GetNode().GetComponent<Text>(); }

void TextReveal::StartReveal() {
    Text* text = Target();
    elapsed_ = 0.0;
    if (!text) {
        revealing_ = false;
        return;
    }
    if (duration <= 0.0f) {
        // onFinished fires inside this call, before StartReveal returns.
        Finish();
        return;
    }
    revealing_ = true;
    text->visibleCharacters = 0;
}

void TextReveal::Stop() {
    revealing_ = false;
    if (Text* text = Target()) text->visibleCharacters = -1;
}

void TextReveal::Finish() {
    // Cleared before the listeners run, so one that calls Replay leaves the new reveal running.
    revealing_ = false;
    if (Text* text = Target()) text->visibleCharacters = -1;
    onFinished.Invoke();
}

void TextReveal::LateUpdate() {
    if (!revealing_) return;
    Text* text = Target();
    if (!text) {
        revealing_ = false;
        return;
    }
    elapsed_ += HasApp() ? App().GetTime().deltaTime : 0.0f;
    // A little slack so that frame times summing to the duration count as reaching it.
    constexpr double kSlack = 1e-5;
    if (elapsed_ + kSlack >= duration) {
        Finish();
        return;
    }
    // Counted anew each frame, so a text changed midway is followed. With 10 characters over 2
    // seconds, 0.5 seconds shows floor(2.5) = 2.
    const double total = static_cast<double>(text->CharacterCount());
    text->visibleCharacters = static_cast<int>(std::floor(total * (elapsed_ + kSlack) / duration));
}

}  // namespace engine
