#pragma once

#include "engine/core/Math.h"

namespace threefold {

// Table numbers become fractions by one single-precision multiplication, never by a division. Balance rests on the
// results, odd as some are: 10 percent of 1000 floors to 99.
inline constexpr float PERCENT = 0.01f;
inline constexpr float TEN_THOUSANDTH = 0.0001f;

inline float Percent(int percent) {
    return static_cast<float>(percent) * PERCENT;
}

inline int FloorPercent(int percent, int value) {
    return FloorToInt(Percent(percent) * static_cast<float>(value));
}

// What a percent bonus multiplies by; no penalty turns it negative.
inline float BonusFactor(int percent) {
    return std::max(0.0f, 1 + Percent(percent));
}

inline float Seconds(int milliseconds) {
    return static_cast<float>(milliseconds) * 0.001f;
}

// A count of targets or of timer runs that is never reached.
inline constexpr int UNLIMITED = 2147483647;

}  // namespace threefold
