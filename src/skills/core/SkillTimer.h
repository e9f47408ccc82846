#pragma once

#include "framework/kernel/TimerManager.h"

namespace threefold {

// A timer that is only taken from the manager when it is first started, since most skills never need theirs.
class SkillTimer {
public:
    // With no time to wait, the callback runs inside this call.
    void Start(Action done, float seconds, int count = 1) { Unit().StartTimer(std::move(done), seconds, count); }
    void AddTime(float seconds) { mUnit.AddTimeDelta(seconds); }
    void Cancel() { mUnit.CancelTimer(); }
    // Hands the timer back.
    void Destroy() { std::exchange(mUnit, nullptr).Destroy(); }

private:
    TimerUnit Unit() {
        if (!mUnit) mUnit = TimerManager::Instance().CreateTimerUnit();
        return mUnit;
    }

    TimerUnit mUnit;
};

}  // namespace threefold
