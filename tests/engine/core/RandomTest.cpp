#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace threefold {
namespace {

// The first number of this seed is the largest there is.
constexpr std::uint64_t HIGHEST_FIRST = 0x561AC6DB83AB17A4;

TEST(Random, RangesKeepToTheirEnds) {
    // Plain arithmetic would go a step beyond the far end of these.
    for (const auto& [min, max] : {std::pair{-10.0f, -3.7f}, {-10.0f, -3.2f}, {0.1f, 0.7f}}) {
        const float up = RandomSource(HIGHEST_FIRST).Range(min, max),
                    down = RandomSource(HIGHEST_FIRST).Range(max, min);
        EXPECT_TRUE(up <= max && down >= min) << min << " to " << max;
        EXPECT_FLOAT_EQ(up, max);
        EXPECT_FLOAT_EQ(down, min);
    }
    EXPECT_EQ(RandomSource(HIGHEST_FIRST).Range(0, 10), 9);
    EXPECT_EQ(RandomSource(HIGHEST_FIRST).Range(10, 0), 1);
    EXPECT_EQ(RandomSource(HIGHEST_FIRST).Range(5, 5), 5);

    RandomSource source(7), again(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 300; ++i) {
        const int value = source.Range(-1, 2);
        ASSERT_TRUE(value >= -1 && value < 2);
        ++seen[value + 1];
        ASSERT_EQ(again.Range(-1, 2), value) << "the same seed gives the same numbers";
    }
    for (const int count : seen) EXPECT_GT(count, 70);
}

}  // namespace
}  // namespace threefold
