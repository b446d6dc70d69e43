#pragma once
#include <algorithm>
#include <cmath>

#include "engine/scene/Geometry.h"

namespace engine {

// Channel-wise product of two colours (a tint over a base colour).
inline Color MultiplyColor(Color a, Color b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// A 0..1 factor as an 8-bit channel.
inline std::uint8_t UnitToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// The colour with its alpha multiplied by a 0..1 factor (a node's group alpha).
inline Color FadeColor(Color c, float alpha) {
    c.a = UnitToByte(c.a / 255.0f * alpha);
    return c;
}

}  // namespace engine
