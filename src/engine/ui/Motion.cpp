#include "engine/ui/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace engine {

float Motion::EasedAt(float t) const {
    if (duration <= 0.0f) return 1.0f;
    const float x = std::clamp(t / duration, 0.0f, 1.0f);
    const float inv = 1.0f - x;
    if (!overshoot) return 1.0f - inv * inv * inv;  // cubic ease-out
    // Back ease-out: passes 1 by about a tenth, then settles.
    constexpr float c = 1.70158f;
    return 1.0f + (c + 1.0f) * std::pow(x - 1.0f, 3.0f) + c * std::pow(x - 1.0f, 2.0f);
}

void Motion::Replay() {
    Node& n = GetNode();
    if (playing_) Settle();
    rest_ = n.offset;
    restScale_ = n.scale;
    restAlpha_ = n.alpha;
    elapsed_ = 0.0f;
    playing_ = true;
    Apply(0.0f, 0.0f);
}

void Motion::Start() {
    started_ = true;
    lastFrame_ = HasApp() ? App().GetTime().frameCount : 0;
    Replay();
}

void Motion::LateUpdate() {
    const std::uint64_t frame = HasApp() ? App().GetTime().frameCount : lastFrame_ + 1;
    // A gap in the frames this ran means the node was hidden in between: it
    // has just been shown again.
    const bool reshown = started_ && frame > lastFrame_ + 1;
    lastFrame_ = frame;
    if (reshown) {
        if (playing_) Settle();
        Replay();
    }
    if (!playing_) return;
    elapsed_ += HasApp() ? App().GetTime().deltaTime : 0.0f;
    if (elapsed_ >= duration) {
        Settle();
        return;
    }
    Apply(EasedAt(elapsed_), std::clamp(elapsed_ / duration, 0.0f, 1.0f));
}

void Motion::OnDestroy() {
    if (playing_) Settle();
}

void Motion::Apply(float eased, float linear) {
    Node& n = GetNode();
    const float k = 1.0f - eased;
    n.offset = {rest_.x + from.x * k, rest_.y + from.y * k};
    n.scale = restScale_ * (1.0f + (fromScale - 1.0f) * k);
    // The fade follows the unbounced curve, so an overshoot never shows more
    // than fully opaque.
    const float fade = std::min(1.0f, 1.0f - (1.0f - linear) * (1.0f - linear));
    n.alpha = restAlpha_ * (fromAlpha + (1.0f - fromAlpha) * fade);
}

void Motion::Settle() {
    Node& n = GetNode();
    n.offset = rest_;
    n.scale = restScale_;
    n.alpha = restAlpha_;
    playing_ = false;
}

}  // namespace engine
