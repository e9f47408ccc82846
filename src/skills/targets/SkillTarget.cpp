/*
 * Builds the two kinds of target and answers where each is. A unit's position is read from the
 * unit on demand, while a cell's is looked up in the current map.
 */
#include "skills/targets/SkillTarget.h"

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"

namespace threefold {

SkillTarget::SkillTarget(BattleUnit& unit) : IsCoord(false), TargetUnit(&unit), Coord(unit.Coord) {}

SkillTarget::SkillTarget(Vec2i coord) : IsCoord(true), Coord(coord) {}

BattleUnit* SkillTarget::Unit() const {
    return TargetUnit;
}

Vec2 SkillTarget::Pos() const {
    if (TargetUnit) return TargetUnit->Pos();
    const MapGrids* map = BattleField::Instance().Map();
    // Without a map, or where the map has no such cell, the answer is a default Vec2.
    const MapCell* cell = map ? map->GetCell(Coord) : nullptr;
    return cell ? cell->Pos() : Vec2();
}

bool SkillTarget::Equals(const SkillTarget& other) const {
    return IsCoord ? Coord == other.Coord : Unit() == other.Unit();
}

}  // namespace threefold
