/*
 * Steps the application by hand and checks how the scaled, unscaled, real and calendar clocks
 * relate.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

TEST(Time, TheClocksFollowTheScaleFromTheNextFrameAndTheSceneLoad) {
    Driver driver;
    driver.App().Step(0.25f);
    Time::SetScale(2);
    // The new scale leaves the current frame alone. The next one gives 0.125 * 2 = 0.25, the same
    // delta, so the total of 0.5 is checked too.
    EXPECT_EQ(Time::Delta(), 0.25f);
    driver.App().Step(0.125f);
    EXPECT_EQ(Time::Delta(), 0.25f);
    EXPECT_EQ(Time::Scaled(), 0.5f);

    Templates::Define("Empty", "<Node/>");
    ASSERT_TRUE(Scenes::Load("Empty"));
    driver.App().Step(0.125f);
    EXPECT_EQ(Time::ScaledSinceSceneLoad(), 0.25f);

    const double real = Time::RealSinceStart();
    const float unscaled = Time::Unscaled();
    driver.App().Step(10);
    EXPECT_EQ(Time::RealSinceStart() - real, 10) << "a stalled frame counts in full only there";
    EXPECT_FLOAT_EQ(Time::Unscaled() - unscaled, 1.0f / 3);
}

TEST(Time, LocalTicksCountTenthsOfAMicrosecondFromTheYearOne) {
    Driver driver;
    driver.Step(7);
    // Ten million ticks make a second, and 62,135,596,800 seconds lie between the year one and
    // 1970.
    const std::int64_t ticks = Time::LocalTicks();
    // The tests run at Greenwich.
    EXPECT_EQ(ticks / 10'000'000 - 62'135'596'800, Time::UnixSeconds());
    EXPECT_EQ(ticks % 10'000'000 / 10'000, Time::UnixMilliseconds() % 1000);
}

}  // namespace
}  // namespace threefold
