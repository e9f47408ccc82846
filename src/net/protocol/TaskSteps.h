#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"

namespace game {
class C2SMsgLoginReq;
class S2CMsgLoginResp;
}  // namespace game

namespace threefold {

struct WaitingTaskStep;

// The task steps that the server has yet to count. Each is asked in the one queue of the requests
// (`PendingRequests`), in the order in which the player made it, and goes in turn there (see Operation::IsTaskStep);
// steps that wait there, with nothing between them that changes what they count, are summed by task. Each is kept in
// the save until its answer comes, so that a stop loses none, under a number by which the server counts it once, so
// that one sent again after a stop, whose answer was lost, is not counted twice.
// The numbers count in the series that the server hands this install for the account at a login, and keeps for good,
// with the number of the last step that it settled in it: the run goes on from that, or from the last that the save
// keeps, so that a power cut that takes back the last saves cannot make it give a number that went out before. Until
// a login of the run has been answered, or where the server hands none, they count in a series that the run draws for
// itself, as before.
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
    // What a login asks of the series, and what its answer hands out.
    void AskSeries(game::C2SMsgLoginReq& login) const;
    void OnLogin(const game::S2CMsgLoginResp& answer);

private:
    // Asks the saved step, whose answer removes it from the save.
    static void Ask(const WaitingTaskStep& saved, const Action& counted);
    // Whether the step, held back in the queue, was made by this run in the series that it numbers in now.
    bool IsMadeHere(const WaitingTaskStep& step) const;

    // The series handed for the account logged in (0 until a login has been answered), the first number that this run
    // gives in it, and the last that it gave; the series that the run drew, where none is handed, and its last.
    int mHanded = 0, mHandedFrom = 0, mHandedLast = 0;
    int mDrawn = 0, mDrawnLast = 0;
};

}  // namespace threefold
