/*
 * Moves an alpha between two values over time. Play resets the clock and applies the first value;
 * LateUpdate then advances the clock, asks ValueAt for the value and writes it to the chosen
 * target through Apply.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Tween::Play() {
    elapsed_ = 0.0;
    playing_ = true;
    Apply(from);
}

void Tween::Start() {
    if (playOnStart) Play();
}

float Tween::ValueAt(double seconds) const {
    const double t = seconds - startDelay;
    if (t <= 0.0) return from;
    if (duration <= 0.0f) return to;
    const double passes_done = t / duration;
    // An odd number of passes ends at `to`, an even number, zero included, at `from`.
    if (passes >= 0 && passes_done >= passes) return passes % 2 == 1 ? to : from;
    const double pass = std::floor(passes_done);
    const float frac = static_cast<float>(passes_done - pass);
    // Even passes run forth, odd ones back. From 1 to 0 with duration 2 and delay 1, second 4 is
    // 1.5 passes: halfway back, so 0.5.
    const bool forth = std::fmod(pass, 2.0) == 0.0;
    return forth ? from + (to - from) * frac : to + (from - to) * frac;
}

void Tween::LateUpdate() {
    if (!playing_) return;
    elapsed_ += HasApp() ? App().GetTime().deltaTime : 0.0f;
    Apply(ValueAt(elapsed_));
    const double t = elapsed_ - startDelay;
    // Checked after Apply, so the final value is written before the tween stops.
    if (t > 0.0 && (duration <= 0.0f || (passes >= 0 && t / duration >= passes))) playing_ = false;
}

void Tween::Apply(float v) const {
    Node& n = GetNode();
    switch (target) {
        case Target::NodeAlpha: n.alpha = v; break;
        case Target::ImageAlpha:
            if (auto* img = n.GetComponent<Image>()) img->SetAlpha(v);
            break;
        case Target::TextAlpha:
            if (auto* text = n.GetComponent<Text>()) text->SetAlpha(v);
            break;
    }
}

}  // namespace engine
