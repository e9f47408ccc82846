#include "engine/app/Window.h"

#include <gtest/gtest.h>

namespace threefold {
namespace {

TEST(Window, FirstSizeIsPortraitAndFitsTheDisplayEachWay) {
    struct Case {
        Vec2i Usable, Expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {558, 992}},    // landscape: the height limits it
        {{720, 1600}, {720, 1280}},    // a tall phone-like screen: the width limits it
        {{720, 1280}, {657, 1168}},    // exactly 9 : 16, less the title bar
        {{1440, 3200}, {1080, 1920}},  // never taller than the layout's own size
        {{200, 300}, {270, 480}},      // never smaller than the smallest window
        {{0, 1080}, {558, 992}},       // a display that reports no width
    };
    for (const auto& [usable, expected] : cases) {
        SCOPED_TRACE(testing::Message() << usable.x << " x " << usable.y);
        const Vec2i size = Window::FittingSize(usable);
        EXPECT_EQ(size.x, expected.x);
        EXPECT_EQ(size.y, expected.y);
        EXPECT_EQ(size.x * 16, size.y * 9);
    }
}

}  // namespace
}  // namespace threefold
