#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

TEST(Input, AQuickTapTakesTwoFramesAndLosingTheFocusLiftsTheFinger) {
    Driver driver;
    for (const auto kind : {PointerInput::Kind::Down, PointerInput::Kind::Up, PointerInput::Kind::Down})
        Input::Push(PointerInput{kind});
    driver.Step();
    EXPECT_TRUE(Input::WasPressed() && !Input::WasReleased());
    driver.Step();
    EXPECT_TRUE(Input::WasReleased() && !Input::IsHeld());
    driver.Step();
    EXPECT_TRUE(Input::IsHeld());

    driver.App().SetFocus(false);
    driver.Step();
    EXPECT_TRUE(Input::WasReleased());
    driver.Release({});
    EXPECT_TRUE(Input::Events().empty());
}

}  // namespace
}  // namespace threefold
