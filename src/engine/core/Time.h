#pragma once
#include <cstdint>

namespace engine {

// Frame timing as the frame loop sees it. The backend decides the delta
// (real elapsed time in a window, a fixed 1/60 s on the headless host).
struct Time {
    float deltaTime = 0.0f;     // seconds since the previous frame
    double time = 0.0;          // seconds of game time since start-up
    std::uint64_t frameCount = 0;
};

}  // namespace engine
