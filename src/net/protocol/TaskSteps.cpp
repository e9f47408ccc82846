#include "net/protocol/TaskSteps.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/PlayerData.h"
#include "engine/core/Random.h"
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

game::C2SWarCnt MessageOf(const WaitingTaskStep& saved) {
    game::C2SWarCnt message;
    message.set_typ(saved.Typ);
    message.set_id(saved.ConditionID);
    message.set_val(saved.Amount);
    message.set_step(saved.Step);
    message.set_series(saved.Series);
    return message;
}

bool IsOf(const WaitingTaskStep& saved, const game::C2SWarCnt& message) {
    return std::cmp_equal(saved.Series, message.series()) && std::cmp_equal(saved.Step, message.step());
}

// The steps that the save keeps for the account signed in; those of another never go for it.
WaitingTaskSteps SavedOfThisAccount() {
    const PlayerData& player = PlayerData::Instance();
    WaitingTaskSteps saved = player.TaskStepsWaiting();
    if (saved.Account != player.Account()) saved = {.Account = player.Account()};
    return saved;
}

}  // namespace

void TaskSteps::Ask(const WaitingTaskStep& saved, const Action& counted) {
    // Any answer, a refusal too, settles it.
    const auto answered = [saved, counted] {
        WaitingTaskSteps steps = PlayerData::Instance().TaskStepsWaiting();
        if (std::erase_if(steps.Steps, [&](const WaitingTaskStep& one) {
                return one.Series == saved.Series && one.Step == saved.Step;
            }) != 0) {
            PlayerData::Instance().SetTaskStepsWaiting(std::move(steps));
        }
        counted();
    };
    PendingRequests::Instance().Ask(ListenerOf<game::S2CWarCnt>(STEP, CallInAnyCase, Action(answered)),
                                    std::make_shared<game::C2SWarCnt>(MessageOf(saved)));
}

void TaskSteps::Add(const Step& step) {
    WaitingTaskSteps saved = SavedOfThisAccount();
    // A sum keeps the number of the step held back, which has not gone out in this run of the game, and the save
    // follows it. One that an earlier run made may have reached the server, which would take the sum for it.
    const auto sum = [&](const ProtoMessage& held) -> MessagePtr {
        const auto& waiting = static_cast<const game::C2SWarCnt&>(held);
        if (waiting.typ() != step.Typ || std::cmp_not_equal(waiting.id(), step.ConditionID) ||
            std::cmp_not_equal(waiting.series(), mSeries)) {
            return nullptr;
        }
        const auto kept = std::ranges::find_if(saved.Steps, [&](const auto& one) { return IsOf(one, waiting); });
        if (kept == saved.Steps.end()) return nullptr;
        kept->Amount = SaturatingAdd(kept->Amount, step.Amount);
        return std::make_shared<game::C2SWarCnt>(MessageOf(*kept));
    };
    // The held one's callback removes the sum from the save; this one's is only told.
    if (PendingRequests::Instance().AddToHeldStep(ListenerOf<game::S2CWarCnt>(STEP, CallInAnyCase, step.Counted), sum))
        return PlayerData::Instance().SetTaskStepsWaiting(std::move(saved));

    if (mLastStep == std::numeric_limits<int>::max()) mSeries = mLastStep = 0;
    if (mSeries == 0) mSeries = static_cast<int>(Random::Apart() % std::numeric_limits<int>::max()) + 1;
    const WaitingTaskStep made{.Series = mSeries,
                               .Step = ++mLastStep,
                               .Typ = static_cast<int>(step.Typ),
                               .ConditionID = step.ConditionID,
                               .Amount = step.Amount};
    saved.Steps.push_back(made);
    // Saved before it is asked: while the file refuses the write, the request waits for it (PendingRequests::Send).
    PlayerData::Instance().SetTaskStepsWaiting(std::move(saved));
    Ask(made, step.Counted);
}

void TaskSteps::TakeUpSaved(const std::string& account) {
    WaitingTaskSteps saved = PlayerData::Instance().TaskStepsWaiting();
    if (saved.Account == account) {
        for (const WaitingTaskStep& step : saved.Steps) Ask(step, {});
    } else if (!saved.Steps.empty()) {
        PlayerData::Instance().SetTaskStepsWaiting({.Account = account});
    }
}

}  // namespace threefold
