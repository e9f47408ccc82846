/*
 * Advances a 64-bit state by a fixed step and hashes a copy of it into each 32-bit number, then
 * scales those numbers to ranges. The static Random calls draw on two singletons, one for Range
 * and one for Apart.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Singleton.h"

namespace threefold {

std::uint32_t RandomSource::Next() {
    std::uint64_t mixed = mState += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((mixed ^ mixed >> 31) >> 32);
}

int RandomSource::Range(int min, int max) {
    const auto span = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(max) - min));
    // Takes the high half of the product: a draw of 0x80000000 with a span of 10 gives 5. The span
    // stays below 2^32, so the product fits.
    const auto offset = static_cast<long long>(Next() * span >> 32);
    return static_cast<int>(max >= min ? min + offset : min - offset);
}

float RandomSource::Range(float min, float max) {
    // A float holds 24 bits exactly, and dividing by the largest such value makes 1 reachable.
    constexpr std::uint32_t STEPS = (1 << 24) - 1;
    const float value = min + (max - min) * (static_cast<float>(Next() >> 8) / STEPS);
    // Rounding may carry the far end a step past `max`.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

namespace {

// A type of its own, since Singleton keeps one instance per type.
struct ApartSource : RandomSource {
    using RandomSource::RandomSource;
};

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Singleton<RandomSource>() = RandomSource(seed);
    // Apart from the one generator's numbers for the same seed.
    Singleton<ApartSource>() = ApartSource(~seed);
}
std::uint32_t Random::Apart() {
    return Singleton<ApartSource>().Next();
}
int Random::Range(int min, int max) {
    return Singleton<RandomSource>().Range(min, max);
}
float Random::Range(float min, float max) {
    return Singleton<RandomSource>().Range(min, max);
}

}  // namespace threefold
