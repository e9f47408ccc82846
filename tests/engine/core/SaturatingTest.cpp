/*
 * Checks that SaturatingAdd stops at the limits of int, even for amounts that need 64 bits.
 */
#include "engine/core/Saturating.h"

#include <cstdint>
#include <limits>
#include <tuple>

#include <gtest/gtest.h>

namespace threefold {
namespace {

TEST(Saturating, StopsAtTheEndsOfInt) {
    constexpr int MOST = std::numeric_limits<int>::max(), LEAST = std::numeric_limits<int>::min();
    constexpr std::int64_t FAR = std::numeric_limits<std::int64_t>::max();
    // The last two rows cross the whole range and land exactly on the other end, so nothing is cut
    // off there. MOST and LEAST are widened before subtracting, as the difference does not fit an
    // int.
    for (const auto& [count, amount, sum] : {std::tuple<int, std::int64_t, int>{5, -7, -2},
                                             {MOST, 1, MOST},
                                             {LEAST, -1, LEAST},
                                             {LEAST, FAR, MOST},
                                             {MOST, -FAR - 1, LEAST},
                                             {LEAST, std::int64_t{MOST} - LEAST, MOST},
                                             {MOST, std::int64_t{LEAST} - MOST, LEAST}}) {
        EXPECT_EQ(SaturatingAdd(count, amount), sum) << count << " + " << amount;
    }
}

}  // namespace
}  // namespace threefold
