/*
 * Steps the game by exact frames of 1/16 s and counts how often timer callbacks have run.
 * Intervals are chosen so that the frame in which a timer falls due is known. The tests cover
 * repeats, time scale, pausing, changes made from inside callbacks, and handles whose timer has
 * been cleared.
 */
#include "framework/kernel/TimerManager.h"

#include <gmock/gmock.h>

#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

struct Timers : testing::Test {
    FrameworkDriver Game;
    TimerManager& Manager = TimerManager::Instance();
    int Runs = 0;
    Action Count = [this] { ++Runs; };

    // In frames of 1/16 s, which add up exactly.
    void Step(int frames) {
        while (frames-- > 0) Game.App().Step(0.0625f);
    }
};

TEST_F(Timers, RepeatAndDropTheOvershoot) {
    // An interval of 0.07 s needs two frames, 0.125 s, and the spare 0.055 s is dropped. If it
    // were carried over, all three runs would fit into the five frames.
    Manager.Schedule(Count, 0.07f, 3);
    Step(5);
    EXPECT_EQ(Runs, 2) << "two frames each time";
    Step(20);
    EXPECT_EQ(Runs, 3);
    EXPECT_EQ(Manager.TimerCount(), 0);
}

TEST_F(Timers, RunAtOnceWhenAskedOrWithoutAnInterval) {
    Manager.Schedule(Count, 0);
    EXPECT_EQ(Runs, 1);
    // The run at once counts towards the total for 2 and 4, but a count of 1 still gets one more
    // run after the interval.
    for (const auto& [count, total] : {std::pair{1, 2}, {2, 2}, {4, 4}}) {
        Runs = 0;
        Manager.CreateTimerUnit().StartTimerActAtOnce(Count, 0.0625f, count);
        EXPECT_EQ(Runs, 1);
        Step(8);
        EXPECT_EQ(Runs, total) << count;
    }
}

TEST_F(Timers, FollowTheTimeScaleUnlessToldNotTo) {
    Time::SetScale(0);
    Manager.Schedule(Count, 0.125f);
    Manager.Schedule([this] { Runs += 10; }, 0.125f, 1, true);
    Step(4);
    EXPECT_EQ(Runs, 10);
    Time::SetScale(2);
    // At scale 2 one frame is worth 0.125 s, just enough for the timer that stood still at scale
    // 0.
    Step(1);
    EXPECT_EQ(Runs, 11);
}

TEST_F(Timers, PauseStretchAndCancel) {
    TimerUnit timer = Manager.CreateTimerUnit();
    timer.StartTimer(Count, 0.125f, TimerUnit::FOREVER);
    // The extra time lengthens each interval to 0.25 s, or four frames. The 3 frames before the
    // pause and 5 after it make 8, hence two runs.
    timer.AddTimeDelta(0.125f);
    Step(3);
    timer.PauseTimer(true);
    Step(10);
    EXPECT_EQ(Runs, 0);
    timer.PauseTimer(false);
    Step(5);
    EXPECT_EQ(Runs, 2);
    timer.CancelTimer();
    // Lifting a pause must not revive a cancelled timer.
    timer.PauseTimer(false);
    Step(10);
    EXPECT_EQ(Runs, 2);
}

TEST_F(Timers, CanBeArmedAgainAndMadeFromACallback) {
    TimerUnit timer = Manager.CreateTimerUnit();
    timer.StartTimer(
        [&] {
            // Arms the very timer whose callback is running, so the new interval must survive the
            // end of this call.
            timer.StartTimer([this] { Runs += 10; }, 0.125f);
            Manager.Schedule(Count, 0.0625f);
        },
        0.0625f);
    Step(1);
    EXPECT_EQ(Runs, 1) << "a new timer advances in the same step";
    Step(2);
    EXPECT_EQ(Runs, 11);
}

TEST_F(Timers, AStaleHandleDoesNotReachTheNextOwner) {
    TimerUnit stale = Manager.CreateTimerUnit();
    stale.StartTimer([] { FAIL(); }, 0.0625f);
    Manager.ClearAll();
    EXPECT_FALSE(stale);
    Step(1);

    Manager.Schedule(Count, 0.0625f);
    // With no interval this would run its callback at once if the stale handle still worked. None
    // of the three calls may disturb the timer just scheduled.
    stale.StartTimer([] { FAIL(); }, 0);
    stale.CancelTimer();
    stale.Destroy();
    Step(1);
    EXPECT_EQ(Runs, 1);
}

TEST_F(Timers, AFailingCallbackDoesNotHoldUpTheOthers) {
    ExpectError("broken");
    Manager.Schedule([] { throw std::runtime_error("broken"); }, 0.0625f);
    Manager.Schedule(Count, 0.0625f);
    Step(1);
    EXPECT_EQ(Runs, 1);
}

}  // namespace
}  // namespace threefold
