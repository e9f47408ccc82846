#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

// The task steps that the server has yet to count. The server takes a request that comes right after a login with the
// bytes of one that it answered before for that one's repeat, and equal steps are common, so one step is out at a
// time, and only that one goes again when a login ends. The steps made meanwhile wait, summed by task, until the
// network's hold after the login has ended, which shows that the requests sent again are through.
class TaskSteps : public NormalSingleton<TaskSteps> {
public:
    struct Step {
        std::uint32_t Typ = 0;
        int ConditionID = 0;
        int Amount = 0;
        Action Counted = {};  // once the server has answered
    };

    void Add(const Step& step);
    // As a login begins.
    void Hold();
    // Once the requests that a login's end sent again are through.
    void OnThrough();
    // As the account is forgotten, with its unanswered requests.
    void Clear();

private:
    void Send();
    void OnAnswered();

    // The first one is out when mIsOut is set.
    std::vector<Step> mSteps;
    bool mIsOut = false;
    bool mIsHeld = false;
};

}  // namespace threefold
