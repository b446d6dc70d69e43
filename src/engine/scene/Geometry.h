#pragma once
#include <cstdint>

namespace engine {

// The reference canvas every layout is written for (portrait).
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct Vec2 {
    float x = 0.0f, y = 0.0f;
};

// A rectangle in canvas units: x, y of the top-left corner, y grows downwards.
struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
