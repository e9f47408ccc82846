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
// Any question does: the server's ping that ends the requests sent again comes before the answer to anything asked
// after the login's last answer. Stored, so that a cut before its answer leaves no second one out.
constexpr Operation THROUGH{.Key = "C2SGetServerTimeAfterLogin", .WaitingDelay = Operation::NO_PANEL};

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
    mGate == Gate::AfterLogin ? AskWhetherThrough() : Send();
}

void TaskSteps::Hold() {
    mGate = Gate::Held;
}

void TaskSteps::OnLoginEnded() {
    // Only a login after a cut has steps of this game that the server may take for repeats.
    if (!std::exchange(mHasLoggedIn, true)) return Open();
    mGate = Gate::AfterLogin;
    AskWhetherThrough();
}

void TaskSteps::OnPingAnswered() {
    // The first ping after a login's end is the one that ends the requests sent again, if the server sends one.
    if (mGate == Gate::AfterLogin) Open();
}

void TaskSteps::Clear() {
    mSteps.clear();
    mIsOut = mIsAsking = mHasLoggedIn = false;
    mGate = Gate::Open;
}

void TaskSteps::Send() {
    // One made while the connection is down waits for the login that follows.
    if (mGate != Gate::Open || mIsOut || mSteps.empty() || !BQNetwork::Instance().IsConnected()) return;
    mIsOut = true;
    game::C2SWarCnt message;
    message.set_typ(mSteps.front().Typ);
    message.set_id(mSteps.front().ConditionID);
    message.set_val(mSteps.front().Amount);
    Ask<game::S2CWarCnt>(STEP, message, CallInAnyCase, Action(this, &TaskSteps::OnAnswered));
}

void TaskSteps::AskWhetherThrough() {
    if (mIsAsking || mSteps.size() == (mIsOut ? 1u : 0u)) return;
    mIsAsking = true;
    Ask<game::S2CGetServerTime>(THROUGH, game::C2SGetServerTime(), CallInAnyCase, Action(this, &TaskSteps::OnThrough));
}

void TaskSteps::OnAnswered() {
    if (!std::exchange(mIsOut, false)) return;
    const Action counted = std::move(mSteps.front().Counted);
    mSteps.erase(mSteps.begin());
    Send();
    counted();
}

void TaskSteps::OnThrough() {
    mIsAsking = false;
    if (mGate == Gate::AfterLogin) Open();
}

void TaskSteps::Open() {
    mGate = Gate::Open;
    Send();
}

}  // namespace threefold
