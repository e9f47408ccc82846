#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "framework/kernel/BQGame.h"

namespace threefold {

// A handle to a countdown, kept by value. Once the timer has gone back to the pool (after Destroy, or at a scene
// load) the handle tests false and every call on it does nothing, whoever has the timer next.
class TimerUnit {
public:
    static constexpr int FOREVER = std::numeric_limits<int>::max();

    TimerUnit() = default;
    TimerUnit(std::nullptr_t) {}

    // An interval of 0 or less runs the callback inside this call. Arming again restarts the countdown.
    void StartTimer(Action done, float seconds, int count = 1, bool ignoreTimeScale = false, bool autoDestroy = false);
    // Runs the callback now and then `count` - 1 more times, but at least once more.
    void StartTimerActAtOnce(Action done, float seconds, int count = 1, bool ignoreTimeScale = false,
                             bool autoDestroy = false);
    // The timer stays the caller's and can be armed again.
    void CancelTimer();
    void PauseTimer(bool pause);
    void AddTimeDelta(float seconds);
    void ResetTimeDelta(float seconds);
    // Starts the interval over.
    void ExecuteOnce();
    void Destroy();
    // Takes a Destroy back, until the manager's next step.
    void ReUse();

    bool IsRunning() const;
    bool IsAvailable() const;
    explicit operator bool() const { return IsAvailable(); }

private:
    friend class TimerManager;

    struct Countdown : Object {
        Action mDelDone;
        bool mIsRunning = false;
        bool mDestroyed = false;
        float mTotalTime = 0;
        float mTimeCounter = -1;
        int mCount = 0;
        bool mIgnoreTimeScale = false;
        bool mAutoDestroy = false;

        void Advance(float scaledDelta, float unscaledDelta);
        void Done();
        void Restart();
        void Destroy();
        void Recycle();
    };

    Ref<Countdown> mCountdown;
};

// Advances every timer once a frame, in the order in which they were handed out.
class TimerManager : public Module<TimerManager> {
public:
    void Init() override { InitDone(); }

    TimerUnit CreateTimerUnit();
    // A timer that nobody keeps, and that only its owner's end or a scene load stops.
    void Schedule(Action done, float seconds, int count = 1, bool ignoreTimeScale = false);
    void DestroyTimerUnit(TimerUnit unit) { unit.Destroy(); }
    void ClearAll();

    // Live timers at the start of the last step.
    int TimerCount() const { return mTimerCount; }

private:
    using Countdown = TimerUnit::Countdown;

    void Update() override;

    int mTimerCount = 0;
    std::vector<std::unique_ptr<Countdown>> mTimerList;
    std::vector<std::size_t> mDestroyList;
    std::deque<std::unique_ptr<Countdown>> mTimerQueue;
};

}  // namespace threefold
