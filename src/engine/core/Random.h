#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one general random source of a run. Tests seed it; nothing else in the
// game may use rand() or its own generator, so a seeded run is repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}

    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real number in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Real number in [0, 1).
    float Value();

    std::mt19937_64& Generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
