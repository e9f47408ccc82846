/*
 * Maps the fraction of time to the fraction of movement. The curves are written in their "in" form
 * alone; Eased picks one by the enumerator's position and mirrors it for the other two forms.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace threefold {
namespace {

constexpr float OVERSHOOT = 1.70158f;

float Sine(float t) {
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Quart(float t) {
    return t * t * t * t;
}
float Expo(float t) {
    return std::exp2(10 * (t - 1));
}
// Dips below 0 before it rises, to about -0.09 at t = 0.5, so callers must cope with progress
// outside 0 to 1.
float Back(float t) {
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

// Four arcs, each a quarter as high as the next.
float Bounce(float t) {
    // Runs from 2.75 down to 0, so the smallest arc comes first and the curve ends at the top of
    // the highest.
    const float x = (1 - t) * 2.75f;
    const auto arc = [x](float center, float height) { return height - (x - center) * (x - center); };
    return x < 1 ? arc(0, 1) : x < 2 ? arc(1.5f, 0.25f) : x < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

}  // namespace

float Eased(Ease ease, float t) {
    // Gives exact ends, which the curves alone do not: Expo is still about 0.001 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // After Linear the enumerators come in threes: in, out, in-out.
    constexpr float (*CURVES[])(float) = {Sine, Quad, Cubic, Quart, Expo, Back, Bounce};
    // InOutQuad is enumerator 6, so index 5: curve 1, form 2. CURVES must therefore keep the order
    // of the enumerators.
    const int index = static_cast<int>(ease) - 1;
    const auto in = CURVES[index / 3];
    if (index % 3 == 0) return in(t);
    if (index % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace threefold
