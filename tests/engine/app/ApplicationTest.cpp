#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/Node.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

class FrameCounter : public Component {
public:
    int Frames = 0;

protected:
    void Update() override { ++Frames; }
};

// A shown window that draws nowhere and plays nothing.
AppOptions WithWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return {.HasWindow = true};
}

TEST(Application, StandsStillOutOfFocusAndComesBackWithOneFrame) {
    Driver driver(WithWindow());
    Application& app = driver.App();
    app.SetRunInBackground(false);
    const auto counter = Node::Create("Counter")->AddComponent<FrameCounter>();

    // Never focused yet, as on a display without a window manager.
    app.SetFocus(false);
    driver.Step();
    EXPECT_EQ(counter->Frames, 1);

    app.SetFocus(true);
    app.SetFocus(false);
    const double before = Time::RealSinceStart();
    driver.Step(3);
    EXPECT_EQ(counter->Frames, 1);
    EXPECT_EQ(Time::RealSinceStart(), before);

    app.SetFocus(true);
    app.Step(30);
    EXPECT_EQ(counter->Frames, 2);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.0f / 60);
    app.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.2f);
}

TEST(Application, KeepsRunningOutOfFocusInTheBackgroundOrWithoutAShownWindow) {
    struct Case {
        const char* Name;
        bool HasWindow, RunInBackground;
    };
    for (const Case& test : {Case{"in the background", true, true}, Case{"without a window", false, false}}) {
        Driver driver(test.HasWindow ? WithWindow() : AppOptions{});
        driver.App().SetRunInBackground(test.RunInBackground);
        const auto counter = Node::Create("Counter")->AddComponent<FrameCounter>();
        driver.App().SetFocus(true);
        driver.App().SetFocus(false);
        driver.Step(2);
        EXPECT_EQ(counter->Frames, 2) << test.Name;
    }
}

}  // namespace
}  // namespace threefold
