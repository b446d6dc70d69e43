/*
 * Draws uniform numbers from one shared generator, so the order of calls decides which value each
 * caller gets.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gen_);
}

float Random::Value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    float v = d(gen_);
    // Float rounding can yield exactly 1.0, which the half-open range must not contain.
    return v >= 1.0f ? 0.0f : v;
}

}  // namespace engine
