#include "net/protocol/TaskSteps.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "net/protocol/Request.h"
#include "net/transport/BQNetwork.h"

namespace threefold {
using namespace request;

namespace {

bool IsTaskTyp(int typ) {
    return typ >= CounterTyp::FIRST_TASK;
}

constexpr Operation STEP{.Key = "C2SWarCntAddTaskVal", .WaitingDelay = Operation::NO_PANEL, .TakesTyp = IsTaskTyp};

}  // namespace

void TaskSteps::Add(const Step& step) {
    const auto unsent = mSteps.begin() + (mIsOut ? 1 : 0);
    const auto sameTask = std::find_if(unsent, mSteps.end(), [&](const Step& waiting) {
        return waiting.Typ == step.Typ && waiting.ConditionID == step.ConditionID;
    });
    if (sameTask == mSteps.end()) {
        mSteps.push_back(step);
    } else {
        sameTask->Amount = SaturatingAdd(sameTask->Amount, step.Amount);
        sameTask->Counted += step.Counted;
    }
    Send();
}

void TaskSteps::Hold() {
    mIsHeld = true;
}

void TaskSteps::OnThrough() {
    mIsHeld = false;
    Send();
}

void TaskSteps::Clear() {
    mSteps.clear();
    mIsOut = mIsHeld = false;
}

void TaskSteps::Send() {
    // One made while the connection is down waits for the login that follows.
    if (mIsHeld || mIsOut || mSteps.empty() || !BQNetwork::Instance().IsConnected()) return;
    mIsOut = true;
    game::C2SWarCnt message;
    message.set_typ(mSteps.front().Typ);
    message.set_id(mSteps.front().ConditionID);
    message.set_val(mSteps.front().Amount);
    Ask<game::S2CWarCnt>(STEP, message, CallInAnyCase, Action(this, &TaskSteps::OnAnswered));
}

void TaskSteps::OnAnswered() {
    if (!std::exchange(mIsOut, false)) return;
    const Action counted = std::move(mSteps.front().Counted);
    mSteps.erase(mSteps.begin());
    Send();
    counted();
}

}  // namespace threefold
