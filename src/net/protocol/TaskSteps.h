#pragma once

#include <cstdint>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

// The task steps that the server has yet to count. Each is asked in the one queue of the requests
// (`PendingRequests`), in the order in which the player made it, and goes in turn there (see Operation::IsTaskStep);
// steps that wait there, with nothing between them that changes what they count, are summed by task.
class TaskSteps : public NormalSingleton<TaskSteps> {
public:
    struct Step {
        std::uint32_t Typ = 0;
        int ConditionID = 0;
        int Amount = 0;
        Action Counted = {};  // once the server has answered
    };

    void Add(const Step& step);
};

}  // namespace threefold
