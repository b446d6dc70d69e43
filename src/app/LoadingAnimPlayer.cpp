/*
 * All the work happens once, in Start: it gathers the child dots, and their count n then feeds the
 * two static helpers, which turn an index into a place and a delay, before the tweens take over.
 */
#include "app/LoadingAnimPlayer.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

namespace zanbel {

engine::Vec2 LoadingAnimPlayer::DotPosition(int i, int n) {
    if (n <= 0) return {};
    // The negative step turns clockwise while y points up: with n = 4, dot 1 is at -90 degrees,
    // which is (0, -120).
    const double angle = i * (-2.0 * std::numbers::pi / n);
    return {static_cast<float>(Radius * std::cos(angle)), static_cast<float>(Radius * std::sin(angle))};
}

float LoadingAnimPlayer::DotDelay(int i, int n) {
    if (n <= 0) return 0.0f;
    // With n = 4 the delays are 0, 0.38, 0.76 and 1.14 seconds.
    return static_cast<float>(i * 0.13 + static_cast<double>(i) / n);
}

void LoadingAnimPlayer::Start() {
    engine::Node& self = GetNode();
    std::vector<engine::Node*> dots;
    // Children without an Image are left out of n, so they leave no gap in the circle.
    for (const auto& child : self.Children())
        if (child->GetComponent<engine::Image>()) dots.push_back(child.get());
    const int n = static_cast<int>(dots.size());
    const engine::Vec2 centre{self.rect.w * 0.5f, self.rect.h * 0.5f};
    for (int i = 0; i < n; ++i) {
        engine::Node& dot = *dots[static_cast<std::size_t>(i)];
        const engine::Vec2 p = DotPosition(i, n);
        // The canvas's y points down: a dot above the centre on the circle
        // is drawn above it on the screen.
        dot.rect.x = centre.x + p.x - dot.rect.w * 0.5f;
        dot.rect.y = centre.y - p.y - dot.rect.h * 0.5f;

        auto* image = dot.GetComponent<engine::Image>();
        auto* tween = dot.GetComponent<engine::Tween>();
        if (!tween) tween = &dot.AddComponent<engine::Tween>();
        tween->target = engine::Tween::Target::ImageAlpha;
        // The fade starts from the alpha the dot has now, so a half-transparent dot never gets
        // brighter than that.
        tween->from = image->Alpha();
        tween->to = 0.0f;
        tween->duration = DURATION;
        tween->passes = -1;
        tween->startDelay = DotDelay(i, n);
        tween->Play();
    }
}

}  // namespace zanbel
