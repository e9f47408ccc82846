#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

struct WaitingTaskStep;

// The task steps that the server has yet to count. Each is asked in the one queue of the requests
// (`PendingRequests`), in the order in which the player made it, and goes in turn there (see Operation::IsTaskStep);
// steps that wait there, with nothing between them that changes what they count, are summed by task. Each is kept in
// the save until its answer comes, so that a stop loses none, under a number by which the server counts it once, so
// that one sent again after a stop, whose answer was lost, is not counted twice. The numbers count in a series that
// each run of the game draws for itself: a power cut that takes back the last saves cannot make a run give a number
// that an earlier one gave.
class TaskSteps : public NormalSingleton<TaskSteps> {
public:
    struct Step {
        std::uint32_t Typ = 0;
        int ConditionID = 0;
        int Amount = 0;
        Action Counted = {};  // once the server has answered
    };

    void Add(const Step& step);
    // As the login of an account begins that this run of the game has not logged in yet, once the requests of any
    // other have been dropped: asks again, in their order, the steps that the save keeps for it, and drops those of
    // any other account.
    static void TakeUpSaved(const std::string& account);

private:
    // Asks the saved step, whose answer removes it from the save.
    static void Ask(const WaitingTaskStep& saved, const Action& counted);

    int mSeries = 0;
    int mLastStep = 0;
};

}  // namespace threefold
