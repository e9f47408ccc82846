#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/app/FrameService.h"
#include "engine/core/Singleton.h"

namespace threefold {

// Runs what other threads hand in, in their order, in the next frame and whatever the time scale.
class MainThreadDispatcher : public FrameService {
public:
    // Main thread only: another thread is given the reference.
    static MainThreadDispatcher& Instance() { return Singleton<MainThreadDispatcher>(); }

    void Enqueue(std::function<void()> action);

private:
    void Step() override;

    std::mutex mLock;
    std::vector<std::function<void()>> mQueue;
};

}  // namespace threefold
