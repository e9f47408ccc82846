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
    saved.IsHanded ? message.set_handedseries(saved.Series) : message.set_series(saved.Series);
    return message;
}

bool IsSame(const WaitingTaskStep& one, const WaitingTaskStep& other) {
    return one.IsHanded == other.IsHanded && one.Series == other.Series && one.Step == other.Step;
}

WaitingTaskStep NumberOf(const game::C2SWarCnt& message) {
    const bool isHanded = message.handedseries() != 0;
    return {.Series = static_cast<int>(isHanded ? message.handedseries() : message.series()),
            .Step = static_cast<int>(message.step()),
            .IsHanded = isHanded};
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
        if (std::erase_if(steps.Steps, [&](const WaitingTaskStep& one) { return IsSame(one, saved); }) != 0) {
            PlayerData::Instance().SetTaskStepsWaiting(std::move(steps));
        }
        counted();
    };
    PendingRequests::Instance().Ask(ListenerOf<game::S2CWarCnt>(STEP, CallInAnyCase, Action(answered)),
                                    std::make_shared<game::C2SWarCnt>(MessageOf(saved)));
}

bool TaskSteps::IsMadeHere(const WaitingTaskStep& step) const {
    if (step.IsHanded) return mHanded != 0 && step.Series == mHanded && step.Step >= mHandedFrom;
    return mDrawn != 0 && step.Series == mDrawn;
}

void TaskSteps::Add(const Step& step) {
    WaitingTaskSteps saved = SavedOfThisAccount();
    // A sum keeps the number of the step held back, which has not gone out in this run of the game, and the save
    // follows it. One that an earlier run made may have reached the server, which would take the sum for it.
    const auto sum = [&](const ProtoMessage& held) -> MessagePtr {
        const auto& waiting = static_cast<const game::C2SWarCnt&>(held);
        if (waiting.typ() != step.Typ || std::cmp_not_equal(waiting.id(), step.ConditionID) ||
            !IsMadeHere(NumberOf(waiting))) {
            return nullptr;
        }
        const auto kept =
            std::ranges::find_if(saved.Steps, [&](const auto& one) { return IsSame(one, NumberOf(waiting)); });
        if (kept == saved.Steps.end()) return nullptr;
        kept->Amount = SaturatingAdd(kept->Amount, step.Amount);
        return std::make_shared<game::C2SWarCnt>(MessageOf(*kept));
    };
    // The held one's callback removes the sum from the save; this one's is only told.
    if (PendingRequests::Instance().AddToHeldStep(ListenerOf<game::S2CWarCnt>(STEP, CallInAnyCase, step.Counted), sum))
        return PlayerData::Instance().SetTaskStepsWaiting(std::move(saved));

    constexpr int LAST = std::numeric_limits<int>::max();
    // A spent series: the run draws one until a login hands another.
    if (mHanded != 0 && mHandedLast == LAST) mHanded = 0;
    if (mHanded == 0 && (mDrawn == 0 || mDrawnLast == LAST)) {
        mDrawn = static_cast<int>(Random::Apart() % LAST) + 1;
        mDrawnLast = 0;
    }
    const bool isHanded = mHanded != 0;
    const WaitingTaskStep made{.Series = isHanded ? mHanded : mDrawn,
                               .Step = ++(isHanded ? mHandedLast : mDrawnLast),
                               .Typ = static_cast<int>(step.Typ),
                               .ConditionID = step.ConditionID,
                               .Amount = step.Amount,
                               .IsHanded = isHanded};
    saved.Steps.push_back(made);
    // Saved before it is asked: while the file refuses the write, the request waits for it (PendingRequests::Send).
    PlayerData::Instance().SetTaskStepsWaiting(std::move(saved));
    Ask(made, step.Counted);
}

void TaskSteps::TakeUpSaved(const std::string& account) {
    // A series is handed for an account, so another's login hands its own.
    TaskSteps& steps = Instance();
    steps.mHanded = steps.mHandedFrom = steps.mHandedLast = 0;
    WaitingTaskSteps saved = PlayerData::Instance().TaskStepsWaiting();
    if (saved.Account == account) {
        for (const WaitingTaskStep& step : saved.Steps) Ask(step, {});
    } else if (!saved.Steps.empty() || saved.HandedSeries != 0) {
        PlayerData::Instance().SetTaskStepsWaiting({.Account = account});
    }
}

void TaskSteps::AskSeries(game::C2SMsgLoginReq& login) const {
    login.set_numberstasksteps(true);
    const WaitingTaskSteps saved = SavedOfThisAccount();
    login.set_taskseries(mHanded != 0 ? mHanded : std::max(saved.HandedSeries, 0));
}

void TaskSteps::OnLogin(const game::S2CMsgLoginResp& answer) {
    const int handed = std::cmp_less_equal(answer.taskseries(), std::numeric_limits<int>::max())
                           ? static_cast<int>(answer.taskseries())
                           : 0;
    if (handed == 0) return;
    WaitingTaskSteps saved = SavedOfThisAccount();
    // The run goes on past every number that the server settled in the series and every one that the save keeps.
    int last = static_cast<int>(std::min<std::uint32_t>(answer.taskstep(), std::numeric_limits<int>::max()));
    for (const WaitingTaskStep& step : saved.Steps)
        if (step.IsHanded && step.Series == handed) last = std::max(last, step.Step);
    if (handed == mHanded) {
        mHandedLast = std::max(mHandedLast, last);
    } else {
        mHanded = handed;
        mHandedLast = last;
        mHandedFrom = SaturatingAdd(last, 1);
    }
    if (saved.HandedSeries != handed) {
        saved.HandedSeries = handed;
        PlayerData::Instance().SetTaskStepsWaiting(std::move(saved));
    }
}

}  // namespace threefold
