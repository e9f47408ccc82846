#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <optional>
#include <string_view>

#include "net/wire/RequestCodes.h"

namespace threefold {

// Each kind of step of a run that the device sends the server and owes it until the answer comes.
enum class OwedKind { Start, Win, Coin, TrialStart, Unlock, EndlessEnd, Double, EndlessDouble, Result };
BOOST_DESCRIBE_ENUM(OwedKind, Start, Win, Coin, TrialStart, Unlock, EndlessEnd, Double, EndlessDouble, Result)

// What the server's record of a run hears of a step.
enum class RunEvent {
    LevelStart,
    EndlessWin,
    CoinChange,
    TrialStart,
    SlotUnlock,
    EndlessEnd,
    ChapterDouble,
    EndlessDouble,
    ChapterResult
};

// Which steps owed go while the run stands at a place: those that lead to it (the starts and wins up to the last
// there), those made there (the changes of the coins), or all (a trial's, which lead to no run's place, and a
// chapter level's result, a run's end and a result's double, which the server counts or settles for the run that they
// name wherever the device's run stands since).
enum class StepReach { LeadsToPlace, MadeAtPlace, Always };

// One kind of step as both sides read it: the request's message, the typs of it that are this kind, what the server
// hears of it, and which of them go while the run stands somewhere. The device's one sender, the stand-in's run
// handlers and the tests all read this, so that a kind is described once.
struct RunStep {
    OwedKind Kind;
    std::string_view Message;
    bool (*IsTyp)(int typ);
    RunEvent Event;
    StepReach Reach;
};

namespace run_steps {

// The mode that a level's start names in its typ: a run's kind, or the awakening trials.
inline constexpr int TRIAL_MODE = 2;

// The device keeps each mode's level starts and changes of the coins under keys of their own, so that a request of one
// run sent again never replaces another's, and the server tells a repeat by the same keys. By the mode that a start
// names in its typ and a change in its battleType: a chapter's, an endless run's, an awakening trial's.
inline constexpr std::array<const char*, 3> START_KEYS{"C2SWarFight", "C2SWarFightEndless", "C2SWarFightAwake"};
inline constexpr std::array<const char*, 3> GAIN_KEYS{"C2SWarCoinGet", "C2SWarCoinGetEndless", "C2SWarCoinGetAwake"};
inline constexpr std::array<const char*, 3> SPEND_KEYS{"C2SWarCoinConsume", "C2SWarCoinConsumeEndless",
                                                       "C2SWarCoinConsumeAwake"};

template <auto... Typs>
constexpr bool TypIn(int typ) {
    return ((typ == static_cast<int>(Typs)) || ...);
}

constexpr bool AnyTyp(int) {
    return true;
}

}  // namespace run_steps

inline constexpr std::array RUN_STEPS{
    RunStep{OwedKind::Start, "C2SWarFight", run_steps::TypIn<RunKind::Chapter, RunKind::Endless>, RunEvent::LevelStart,
            StepReach::LeadsToPlace},
    RunStep{OwedKind::Win, "C2SChallengeSetLvl", run_steps::TypIn<EndlessEndKind::LevelWon>, RunEvent::EndlessWin,
            StepReach::LeadsToPlace},
    RunStep{OwedKind::Coin, "C2SWarCoin", run_steps::AnyTyp, RunEvent::CoinChange, StepReach::MadeAtPlace},
    RunStep{OwedKind::TrialStart, "C2SWarFight", run_steps::TypIn<run_steps::TRIAL_MODE>, RunEvent::TrialStart,
            StepReach::Always},
    RunStep{OwedKind::Unlock, "C2SEquipAwakenUnlock", run_steps::AnyTyp, RunEvent::SlotUnlock, StepReach::Always},
    RunStep{OwedKind::EndlessEnd, "C2SChallengeSetLvl", run_steps::TypIn<EndlessEndKind::Final>, RunEvent::EndlessEnd,
            StepReach::Always},
    RunStep{OwedKind::Double, "C2SWarSetMapLvl", run_steps::TypIn<LevelReport::DoubleReward>, RunEvent::ChapterDouble,
            StepReach::Always},
    RunStep{OwedKind::EndlessDouble, "C2SChallengeSetLvl", run_steps::TypIn<EndlessEndKind::DoubleReward>,
            RunEvent::EndlessDouble, StepReach::Always},
    // A chapter level won or lost: one kind, since a level won before the last and the final win are one message, and
    // what the server makes of it (a win counted, or the run settled) is told by the chapter's count of levels alone.
    RunStep{OwedKind::Result, "C2SWarSetMapLvl", run_steps::TypIn<LevelReport::Won, LevelReport::Lost>,
            RunEvent::ChapterResult, StepReach::Always},
};

namespace run_steps {

constexpr bool IsInOrderOfKinds() {
    for (std::size_t i = 0; i < RUN_STEPS.size(); ++i)
        if (static_cast<std::size_t>(RUN_STEPS[i].Kind) != i) return false;
    return true;
}

}  // namespace run_steps

static_assert(RUN_STEPS.size() == boost::mp11::mp_size<boost::describe::describe_enumerators<OwedKind>>::value,
              "every kind of step is described");
static_assert(run_steps::IsInOrderOfKinds(), "the steps are described in the order of their kinds");

constexpr const RunStep& StepOf(OwedKind kind) {
    return RUN_STEPS[static_cast<std::size_t>(kind)];
}

// The kind of step that a request is, by its message and its typ; none for a request that is no step of a run.
constexpr std::optional<OwedKind> StepKindOf(std::string_view message, int typ) {
    for (const RunStep& step : RUN_STEPS)
        if (step.Message == message && step.IsTyp(typ)) return step.Kind;
    return std::nullopt;
}

}  // namespace threefold
