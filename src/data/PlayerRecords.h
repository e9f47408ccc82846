#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace threefold {

// An owned treasure.
struct TreasureInfo {
    int TreasureID = 0;
    int Count = 0;
    int Star = 0;
    int ADCount = 0;  // ads watched towards the next star

    bool operator==(const TreasureInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(TreasureInfo, (), (TreasureID, Count, Star, ADCount))

// One arrangement of the treasure slots; 0 is an empty slot.
struct SlotScheme {
    static constexpr int SLOT_COUNT = 5;

    int Index = 0;
    std::vector<int> TreasureSlotIDs = std::vector<int>(SLOT_COUNT);
};
BOOST_DESCRIBE_STRUCT(SlotScheme, (), (Index, TreasureSlotIDs))

// The profile's copy of one awakening slot. Screens and battles read EquipmentAwakeManager instead.
struct EquipmentAwakeInfo {
    int AwakeID = 0;
    int AffixID = 0;
    int AffixValue = 0;
    bool HasNew = false;  // a recast affix waits to be applied or discarded
    int NewAffixID = 0;
    int NewAffixValue = 0;

    bool operator==(const EquipmentAwakeInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(EquipmentAwakeInfo, (), (AwakeID, AffixID, AffixValue, HasNew, NewAffixID, NewAffixValue))

// A result screen whose reward is paid and whose doubling is still offered, so that a quit shows it again as it stood.
struct ShownResult {
    bool IsWin = false;
    int ChapterID = 0;
    int LevelIdx = 0;
    int DiamondReward = 0;  // Before the doubling of a first pass.
    int RecastStones = 0;
    bool IsFirstPass = false;
    // The doubling's video has been watched and its claim sent; the answer has not come.
    bool IsDoubleDue = false;
    // Its report has gone out and its answer has not come: the next login tells whether the server settled it.
    bool IsReported = false;
    std::int64_t WeekEnd = 0;  // Of an endless run's result: the week that its double belongs to.
    // The server's number of the run that earned it, which its report and its double name; 0 for none known (and in
    // a save without one).
    int Run = 0;

    bool operator==(const ShownResult&) const = default;
};
BOOST_DESCRIBE_STRUCT(ShownResult, (),
                      (IsWin, ChapterID, LevelIdx, DiamondReward, RecastStones, IsFirstPass, IsDoubleDue, IsReported,
                       WeekEnd, Run))

// A task step that the server has not answered yet, under its number in a series, by which the server counts it once:
// the series that the server handed out at a login (`IsHanded`), or the one that the run of the game which made it
// drew. An older save's steps are all of drawn series.
struct WaitingTaskStep {
    int Series = 0;
    int Step = 0;
    int Typ = 0;
    int ConditionID = 0;
    int Amount = 0;
    bool IsHanded = false;

    bool operator==(const WaitingTaskStep&) const = default;
};
BOOST_DESCRIBE_STRUCT(WaitingTaskStep, (), (Series, Step, Typ, ConditionID, Amount, IsHanded))

// The task steps of the account that it names which wait for their answers, in the order made, so that a stop loses
// none; and the series that the server handed this install for the account, which its login names again (0 for none).
struct WaitingTaskSteps {
    std::string Account;
    std::vector<WaitingTaskStep> Steps;
    int HandedSeries = 0;

    bool operator==(const WaitingTaskSteps&) const = default;
};
BOOST_DESCRIBE_STRUCT(WaitingTaskSteps, (), (Account, Steps, HandedSeries))

}  // namespace threefold
