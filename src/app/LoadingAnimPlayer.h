#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace zanbel {

// The spinning loading indicator: when its object starts, its child dots are
// set on a circle and each gets an endless back-and-forth fade of its alpha,
// started a little later than the one before, so a wave runs round the circle.
class LoadingAnimPlayer : public engine::Component {
public:
    static constexpr float DURATION = 1.0f;  // seconds of one fade pass
    static constexpr float Radius = 120.0f;

    // Where dot i of n sits relative to the indicator's centre, on a circle
    // with y pointing up; the dots run clockwise from the right-hand side.
    static engine::Vec2 DotPosition(int i, int n);
    // Seconds before dot i of n starts fading.
    static float DotDelay(int i, int n);

    void Start() override;
};

}  // namespace zanbel
