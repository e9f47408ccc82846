#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace threefold {

// The components' delayed calls and routines, and delayed destruction.
class Scheduler {
public:
    struct Call {
        Action Run;
        float Remaining = 0;
        // Negative for a call that runs once.
        float Interval = -1;
        bool IsUnscaled = false;
        Ref<Component> Owner;
        MethodId Method;
        // A routine is void once its owner's count has moved on from this.
        std::optional<unsigned> RoutineEpoch;
        std::int64_t Frame = 0;
    };

    void Add(Call call);
    void AddAtEndOfFrame(Call call);
    // Without a method, all of the owner's delayed calls.
    void Cancel(const Component& owner, MethodId method);

    void RunDue();
    void BeginFrame() { mIsBeforeEndOfFrame = true; }
    // False when there was nothing to run. Steps asked for meanwhile wait for the next frame.
    bool RunEndOfFrame();
    // Whether a frame is under way and its end-of-frame steps are still to run, so that one added now runs in it.
    bool IsBeforeEndOfFrame() const { return mIsBeforeEndOfFrame; }

private:
    static bool IsVoid(const Call& call);

    std::vector<Call> mCalls, mEndOfFrame;
    bool mIsBeforeEndOfFrame = false;
};

}  // namespace threefold
