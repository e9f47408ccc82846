/*
 * Turns a picker row into targets: it settles the camp and the centre of the search, gathers
 * candidates from the battlefield, runs them through the row's filters and wraps the first `count`
 * of them. The receiver, sender and master kinds skip the search and name their target directly.
 * Confusion of the skill's master widens the camps searched, both here and in the plain range
 * check.
 */
#include "skills/targets/TargetPicker.h"

#include <algorithm>

#include "battle/GameUtils.h"
#include "battle/field/BattleField.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillUnit.h"

namespace threefold {
namespace {

constexpr int CENTER_ON_MASTER = 1;

bool IsConfused(const BattleUnit& unit) {
    return unit.UnitMarkMgr().HasMark(MarkType::Confuse);
}

// Units arrive as pointers and are dereferenced, cells arrive as values. The signed size makes a
// zero or negative count give no targets.
template <class Candidate>
SkillTargets FirstTargets(const std::vector<Candidate>& candidates, int count) {
    SkillTargets targets;
    for (const Candidate& candidate : candidates) {
        if (std::ssize(targets) >= count) break;
        if constexpr (std::is_pointer_v<Candidate>) {
            targets.push_back(SkillTarget::Of(*candidate));
        } else {
            targets.push_back(SkillTarget::Of(candidate));
        }
    }
    return targets;
}

}  // namespace

SkillTargets TargetPicker::Pick(int pickerID, const SkillUnit* skill, int range, int count,
                                const SkillTargetPtr& receiver, const SkillTargets& mask) {
    const DataSkillTargetPicker* data = TableSkillTargetPicker::Instance().GetData(pickerID);
    if (!data) return {};
    // Answered before the skill is checked, because this kind must work without one. The same
    // shared pointer goes back, so searches by identity still find it; range, count and filters
    // play no part.
    if (data->TargetPickerType == SkillTargetPickerType::Receiver) {
        return receiver ? SkillTargets{receiver} : SkillTargets{};
    }
    if (!skill) {
        Log::Error("Target picker {0} needs a sender", pickerID);
        return {};
    }

    BattleUnit& master = skill->Master();
    const BattleField& field = BattleField::Instance();
    const int pickCamp = IsConfused(master) ? CampFilter::Any : data->PickCamp;
    // With every camp allowed, a search round the confused master could pick the master itself, so
    // the centre is left out whatever the row says.
    const bool excludeCenter = data->ExcludeSelf || IsConfused(master);
    // For a unit this is the cell where it stood when the target was made, not where it is now.
    const Vec2i receiverCoord = receiver ? receiver->Coord : master.Coord;
    const SearchPoints points{data->RefTarget == CENTER_ON_MASTER ? master.Coord : receiverCoord, receiverCoord};
    // Generic, so that the candidates' type chooses between the unit and the cell overload of
    // Apply.
    const auto filtered = [&](auto candidates) {
        return mFilters.Apply(data->FilterList, std::move(candidates), points);
    };

    switch (data->TargetPickerType) {
        case SkillTargetPickerType::Sender:
            return {SkillTarget::Of(master)};
        case SkillTargetPickerType::Master:
            return master.Master ? SkillTargets{SkillTarget::Of(*master.Master)} : SkillTargets{};
        case SkillTargetPickerType::AliveUnit: {
            auto units =
                filtered(field.FindUnitsInRange(master.Camp, points.Reference, range, pickCamp, excludeCenter));
            // Masked units go before the cut, so they use up no places: with A, B and C found, A
            // masked and a count of 2, the result is B and C. A masked cell has a null unit and
            // removes nothing.
            for (const SkillTargetPtr& masked : mask) std::erase(units, masked->Unit());
            return FirstTargets(units, count);
        }
        case SkillTargetPickerType::DeadUnit:
            // Bodies are taken from the whole field: range and mask do not apply to them.
            return FirstTargets(filtered(UsableBodies(master.Camp, pickCamp)), count);
        case SkillTargetPickerType::Coord:
            return FirstTargets(filtered(field.FindCoordsInRange(points.Reference, range, excludeCenter)), count);
        default:
            return {};
    }
}

bool TargetPicker::HasUnitInRange(const BattleUnit& unit, int range, int pickCamp) {
    if (IsConfused(unit)) pickCamp = CampFilter::Any;
    return !BattleField::Instance().FindUnitsInRange(unit.Camp, unit.Coord, range, pickCamp, true).empty();
}

std::vector<BattleUnit*> TargetPicker::UsableBodies(BattleCamp refCamp, int pickCamp) {
    std::vector<BattleUnit*> bodies;
    for (BattleUnit* body : BattleField::Instance().DeadUnits()) {
        if (body && body->IsUsefulBody() && GameUtils::CheckRightCamp(pickCamp, body->Camp, refCamp))
            bodies.push_back(body);
    }
    return bodies;
}

}  // namespace threefold
