#pragma once

#include <cstdint>

namespace threefold {

// A random generator that gives the same numbers for a seed on every platform.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : mState(seed) {}

    std::uint32_t Next();
    // Excludes `max`. An empty range gives `min`; an inverted one counts down from `min`, still without `max`.
    int Range(int min, int max);
    // Includes both ends.
    float Range(float min, float max);

private:
    std::uint64_t mState;
};

// The game's one generator. Whatever is only for show keeps a RandomSource of its own, so that drawing a battle
// cannot change its result.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value() { return Range(0.0f, 1.0f); }
    // From a stream of its own, seeded with the same seed, which draws nothing from the one generator: a figure that
    // must differ between two games started apart, and be the same again for a seed.
    static std::uint32_t Apart();
};

}  // namespace threefold
