/*
 * Counts down delayed calls in RunDue and runs end-of-frame steps once in RunEndOfFrame. Calls
 * become void when cancelled, finished or outdated by their owner, and RunDue erases them only
 * after its walk.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace threefold {

void Scheduler::Add(Call call) {
    call.Frame = Time::FrameCount();
    mCalls.push_back(std::move(call));
}

void Scheduler::AddAtEndOfFrame(Call call) {
    mEndOfFrame.push_back(std::move(call));
}

void Scheduler::Cancel(const Component& owner, MethodId method) {
    for (auto& call : mCalls)
        if (call.Method && call.Owner == &owner && (!method || call.Method == method)) call.Run = nullptr;
}

void Scheduler::RunDue() {
    // By index: a call may add others.
    for (std::size_t i = 0; i < mCalls.size(); ++i) {
        Call& call = mCalls[i];
        if (call.Frame == Time::FrameCount() || IsVoid(call)) continue;
        call.Remaining -= call.IsUnscaled ? Time::UnscaledDelta() : Time::Delta();
        if (call.Remaining > 0) continue;
        const Action run = call.Interval < 0 ? call.Run.Take() : call.Run;
        // Done before the run, because a call added by it can reallocate mCalls and leave `call`
        // dangling. Adding keeps the rhythm: 0.2 overdue with an interval of 1 leaves 0.8.
        call.Remaining += call.Interval;
        Guarded(run);
    }
    std::erase_if(mCalls, IsVoid);
}

bool Scheduler::RunEndOfFrame() {
    mIsBeforeEndOfFrame = false;
    const auto steps = std::exchange(mEndOfFrame, {});
    for (const auto& step : steps)
        if (!IsVoid(step)) Guarded(step.Run);
    return !steps.empty();
}

bool Scheduler::IsVoid(const Call& call) {
    if (!call.Run) return true;
    // With neither a method nor an epoch, the call does not depend on its owner.
    if (!call.Method && !call.RoutineEpoch) return false;
    if (!call.Owner || call.Owner->IsDestroyed()) return true;
    return call.RoutineEpoch && *call.RoutineEpoch != call.Owner->mRoutineEpoch;
}

}  // namespace threefold
