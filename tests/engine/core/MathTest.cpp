/*
 * Checks the float to int conversions at halves, beyond the range of int and for NaN.
 */
#include "engine/core/Math.h"

#include <limits>
#include <tuple>

#include <gtest/gtest.h>

namespace threefold {
namespace {

TEST(Math, RoundsHalvesToTheEvenNeighbourAndSaturates) {
    constexpr float HUGE_VALUE = 3e9f, NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    // Adding 0.5 to 0.49999997f and flooring would give 1. The upper bound is 2147483520, the
    // largest float below 2^31.
    for (const auto& [value, rounded, floored, ceiled] :
         {std::tuple{2.5f, 2, 2, 3},
          {3.5f, 4, 3, 4},
          {-2.5f, -2, -3, -2},
          {0.49999997f, 0, 0, 1},
          {HUGE_VALUE, 2147483520, 2147483520, 2147483520},
          {-HUGE_VALUE, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
          {NOT_A_NUMBER, 0, 0, 0}}) {
        EXPECT_EQ(RoundToInt(value), rounded) << value;
        EXPECT_EQ(FloorToInt(value), floored) << value;
        EXPECT_EQ(CeilToInt(value), ceiled) << value;
    }
}

}  // namespace
}  // namespace threefold
