/*
 * Lets other threads append actions under a lock and runs the collected batch on the frame's step.
 */
#include "sdk/core/MainThreadDispatcher.h"

#include "engine/core/Log.h"

namespace threefold {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    const std::scoped_lock lock(mLock);
    mQueue.push_back(std::move(action));
}

void MainThreadDispatcher::Step() {
    std::vector<std::function<void()>> due;
    {
        // The lock ends before the actions run: one that calls Enqueue would otherwise block on
        // it. Its entry waits for the next step.
        const std::scoped_lock lock(mLock);
        due.swap(mQueue);
    }
    for (const auto& action : due) Guarded(action);
}

}  // namespace threefold
