#pragma once
#include <cstdint>

namespace zanbel {

// What a finished play hands to the result screen when it loads it: the
// outcome, the score, whether the chance question came, and the time left
// (the title names weigh it). The result screen files it in the managers the
// rest of the game reads (ResultQuizData, TitleName) in one place.
struct PlayOutcome {
    // Values of resultNumber.
    static constexpr std::int32_t TimeUpResult = 0;
    static constexpr std::int32_t ClearResult = 1;
    static constexpr std::int32_t PerfectResult = 2;

    std::int32_t resultNumber = TimeUpResult;
    std::int32_t score = 0;
    bool zanbelChanceFlag = false;
    float remainingTime = 0.0f;

    bool operator==(const PlayOutcome&) const = default;
};

}  // namespace zanbel
