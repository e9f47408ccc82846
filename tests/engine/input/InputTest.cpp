/*
 * Pushes raw pointer input and checks what Input reports frame by frame, including what happens
 * when the focus is lost or a second finger is not allowed.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

TEST(Input, AQuickTapTakesTwoFramesAndLosingTheFocusLiftsTheFinger) {
    Driver driver;
    // All three arrive before one step but are spread over three frames, so a tap shorter than a
    // frame is still seen as pressed and then released.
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
    // Losing the focus has already lifted the finger, so the real release that follows must not be
    // reported again.
    driver.Release({});
    EXPECT_TRUE(Input::Events().empty());
}

TEST(Input, WithoutMultiTouchASecondFingerIsLeftOutUntilItIsLifted) {
    Driver driver;
    Input::SetMultiTouchEnabled(false);
    const auto fingersDown = [&](std::initializer_list<PointerInput> inputs) {
        for (const auto& input : inputs) Input::Push(input);
        driver.Step(2);
        return Input::TouchCount();
    };
    using enum PointerInput::Kind;
    EXPECT_EQ(fingersDown({{Down, 0, {1, 1}}, {Down, 1, {5, 5}}}), 1);
    // Once the first one is lifted, the second one's moves and release still belong to the touch that was left out.
    Input::Push(PointerInput{Up, 0, {1, 1}});
    Input::Push(PointerInput{Move, 1, {6, 6}});
    driver.Step();
    EXPECT_EQ(Input::Events().size(), 1u);
    // A touch still counts in the frame that reports its release.
    EXPECT_EQ(Input::TouchCount(), 1);
    driver.Step();
    // Lifting finger 1 ends its exclusion, so its next press is a new touch. Finger 0 is now the
    // one left out.
    EXPECT_EQ(fingersDown({{Up, 1, {6, 6}}, {Down, 1, {7, 7}}}), 1);
    EXPECT_EQ(fingersDown({{Down, 0, {2, 2}}}), 1);

    // Lifts finger 1, so the last check starts with no touches.
    driver.App().SetFocus(false);
    driver.Step();
    Input::SetMultiTouchEnabled(true);
    EXPECT_EQ(fingersDown({{Down, 0, {1, 1}}, {Down, 1, {5, 5}}}), 2);
}

}  // namespace
}  // namespace threefold
