/*
 * Runs callbacks after countdowns that TimerManager owns and TimerUnit handles control. StartTimer
 * arms a countdown, Update advances it each step, and Done calls back, then restarts it, destroys
 * it or leaves it idle. Destroy only marks; the Update that meets the mark moves the countdown to
 * a queue, from which CreateTimerUnit takes it again.
 */
#include "framework/kernel/TimerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(TimerManager)

void TimerUnit::Countdown::Advance(float scaledDelta, float unscaledDelta) {
    // CancelTimer leaves the counter at -1, so a PauseTimer(false) after it fires nothing.
    if (!mIsRunning || mTimeCounter <= 0) return;
    mTimeCounter -= mIgnoreTimeScale ? unscaledDelta : scaledDelta;
    if (mTimeCounter <= 0) Done();
}

void TimerUnit::Countdown::Done() {
    mIsRunning = false;
    Guarded(mDelDone);
    // With a count of 3, the first run leaves 2 and restarts, and the third leaves 0 and stops. A
    // count of 0 or less still runs once.
    if (mCount > 0 && --mCount > 0) {
        Restart();
    } else if (mAutoDestroy) {
        Destroy();
    }
}

void TimerUnit::Countdown::Restart() {
    mIsRunning = true;
    mTimeCounter = mTotalTime;
}

void TimerUnit::Countdown::Destroy() {
    mIsRunning = false;
    mDestroyed = true;
}

void TimerUnit::Countdown::Recycle() {
    RenewLifetime();
    mDelDone = nullptr;
    // A repeating timer that its own callback destroyed has been restarted since.
    mIsRunning = false;
}

void TimerUnit::StartTimer(Action done, float seconds, int count, bool ignoreTimeScale, bool autoDestroy) {
    Countdown* timer = mCountdown;
    if (!timer) return;
    timer->mDelDone = std::move(done);
    timer->mTotalTime = seconds;
    timer->mCount = count;
    timer->mIgnoreTimeScale = ignoreTimeScale;
    timer->mAutoDestroy = autoDestroy;
    if (seconds <= 0) {
        timer->Done();
    } else {
        timer->Restart();
    }
}

void TimerUnit::StartTimerActAtOnce(Action done, float seconds, int count, bool ignoreTimeScale, bool autoDestroy) {
    if (!mCountdown) return;
    // The callback may destroy whatever holds this handle.
    TimerUnit self = *this;
    done();
    self.StartTimer(std::move(done), seconds, count - 1, ignoreTimeScale, autoDestroy);
}

void TimerUnit::CancelTimer() {
    if (!mCountdown) return;
    mCountdown->mIsRunning = false;
    mCountdown->mDelDone = nullptr;
    // A callback may cancel its own repeating timer: Done then restarts it with a counter of 0,
    // which Advance skips.
    mCountdown->mTotalTime = 0;
    mCountdown->mTimeCounter = -1;
}

void TimerUnit::PauseTimer(bool pause) {
    if (mCountdown) mCountdown->mIsRunning = !pause;
}

void TimerUnit::AddTimeDelta(float seconds) {
    if (!mCountdown) return;
    mCountdown->mTotalTime += seconds;
    // With 2 of 5 seconds left, adding 3 gives 5 of 8; a paused timer keeps its 2.
    if (IsRunning()) mCountdown->mTimeCounter += seconds;
}

void TimerUnit::ResetTimeDelta(float seconds) {
    if (!mCountdown) return;
    mCountdown->mTotalTime = seconds;
    if (IsRunning()) mCountdown->mTimeCounter = seconds;
}

void TimerUnit::ExecuteOnce() {
    if (mCountdown) mCountdown->Restart();
}

void TimerUnit::Destroy() {
    if (mCountdown) mCountdown->Destroy();
}

void TimerUnit::ReUse() {
    if (mCountdown) mCountdown->mDestroyed = false;
}

bool TimerUnit::IsRunning() const {
    return mCountdown && mCountdown->mIsRunning;
}

bool TimerUnit::IsAvailable() const {
    return mCountdown && !mCountdown->mDestroyed;
}

TimerUnit TimerManager::CreateTimerUnit() {
    if (mTimerQueue.empty()) {
        mTimerList.push_back(std::make_unique<Countdown>());
    } else {
        mTimerList.push_back(std::move(mTimerQueue.front()));
        mTimerQueue.pop_front();
    }
    TimerUnit unit;
    unit.mCountdown = mTimerList.back().get();
    // A pooled countdown still carries the mark of its Destroy, and without this the next Update
    // would pool it again.
    unit.ReUse();
    return unit;
}

void TimerManager::Schedule(Action done, float seconds, int count, bool ignoreTimeScale) {
    CreateTimerUnit().StartTimer(std::move(done), seconds, count, ignoreTimeScale, true);
}

void TimerManager::ClearAll() {
    // Only marks, so a callback may call it while Update walks the list.
    for (const auto& timer : mTimerList) timer->Destroy();
}

void TimerManager::Update() {
    mTimerCount = static_cast<int>(mTimerList.size());
    const float scaledDelta = Time::Delta(), unscaledDelta = Time::UnscaledDelta();
    // By index: a timer that a callback makes is advanced in this same step.
    for (std::size_t i = 0; i < mTimerList.size(); ++i) {
        if (mTimerList[i]->mDestroyed) {
            mDestroyList.push_back(i);
        } else {
            // A callback may grow mTimerList here; that moves the pointers, not the countdowns, so
            // the one now running stays valid.
            mTimerList[i]->Advance(scaledDelta, unscaledDelta);
        }
    }
    if (mDestroyList.empty()) return;
    // Nothing is erased until the end, so the indices hold; the moved pointers are null by then,
    // and one erase drops them and keeps the order.
    for (const std::size_t index : mDestroyList) {
        mTimerList[index]->Recycle();
        mTimerQueue.push_back(std::move(mTimerList[index]));
    }
    mDestroyList.clear();
    std::erase(mTimerList, nullptr);
}

}  // namespace threefold
