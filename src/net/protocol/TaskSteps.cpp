#include "net/protocol/TaskSteps.h"

#include "engine/core/Saturating.h"
#include "net/protocol/Request.h"

namespace threefold {
using namespace request;

namespace {

bool IsTaskTyp(int typ) {
    return typ >= CounterTyp::FIRST_TASK;
}

constexpr Operation STEP{
    .Key = "C2SWarCntAddTaskVal", .WaitingDelay = Operation::NO_PANEL, .TakesTyp = IsTaskTyp, .IsTaskStep = true};

}  // namespace

void TaskSteps::Add(const Step& step) {
    game::C2SWarCnt message;
    message.set_typ(step.Typ);
    message.set_id(step.ConditionID);
    message.set_val(step.Amount);
    const auto sum = [&](const ProtoMessage& held) -> MessagePtr {
        const auto& waiting = static_cast<const game::C2SWarCnt&>(held);
        if (waiting.typ() != message.typ() || waiting.id() != message.id()) return nullptr;
        auto summed = std::make_shared<game::C2SWarCnt>(waiting);
        summed->set_val(SaturatingAdd(static_cast<int>(waiting.val()), step.Amount));
        return summed;
    };
    auto listener = ListenerOf<game::S2CWarCnt>(STEP, CallInAnyCase, step.Counted);
    if (!PendingRequests::Instance().AddToHeldStep(listener, sum))
        PendingRequests::Instance().Ask(std::move(listener), std::make_shared<game::C2SWarCnt>(message));
}

}  // namespace threefold
