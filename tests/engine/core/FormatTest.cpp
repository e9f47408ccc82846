/*
 * Checks how Format fills numbered places and leaves the others as they stand.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

namespace threefold {
namespace {

BOOST_DEFINE_ENUM_CLASS(Fruit, Apple, Pear)

TEST(Format, FillsPlacesInTheirStyles) {
    EXPECT_EQ(Format("{1}/{0} {2} {3} {4}", 1, "a", true, Fruit::Pear, Fruit(7)), "a/1 True Pear 7");
    // Halves round away from zero, and 2.675f counts as written although the float lies slightly
    // below. A result of zero loses its minus sign.
    EXPECT_EQ(Format("{0} {1} {0:F1} {2:f2} {3:F0}", 0.25f, 3.0f, 2.675f, -0.2), "0.25 3 0.3 2.68 0");
    EXPECT_EQ(Format("{0:D2}:{1:D2} {2:0.00} {2:0.##} {0:00} {3:N0} {4:x2}", 5, -5, 1.5f, 1234567, 10),
              "05:-05 1.50 1.5 05 1,234,567 0a");
}

TEST(Format, LeavesWhatItCannotFill) {
    EXPECT_EQ(Format("{{0}} {3} {x} {0", 1), "{0} {3} {x} {0");
}

}  // namespace
}  // namespace threefold
