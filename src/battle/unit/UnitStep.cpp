/*
 * Moves a unit from cell to cell by separating the claim on a cell from the walk of the figure.
 * TakeNextCell decides and claims, Begin then measures the way from the figure to the cell in
 * Coord, and Advance spends that time frame by frame. Begin therefore has to follow the claim.
 */
#include "battle/unit/UnitStep.h"

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "skills/buffs/MarkManager.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

MapCell* CellAt(Vec2i coord) {
    return BattleField::Instance().Map()->GetCell(coord);
}

}  // namespace

void UnitStep::LeaveCell(const BattleUnit& unit) {
    MapCell* cell = CellAt(unit.Coord);
    // The cell may by now belong to another unit, whose claim must survive.
    if (cell && cell->MyUnit() == &unit) cell->ClearUnit();
}

void UnitStep::ChangeCell(BattleUnit& unit, MapCell& cell) {
    LeaveCell(unit);
    cell.SetUnit(&unit);
}

bool UnitStep::TakeNextCell(BattleUnit& unit) {
    const BattleUnitAttr& attr = unit.UnitAttr();
    if (attr[AttrName::MoveSpeed] <= 0 || unit.UnitMarkMgr().HasMark(MarkType::NoMove)) return false;
    if (TargetPicker::HasUnitInRange(unit, attr[AttrName::AtkRange], CampFilter::Enemy)) return false;
    const std::vector<Vec2i> path = BattleField::Instance().FindPath(&unit);
    // The step goes to path[1], so a path needs two entries.
    if (path.size() < 2) return false;
    ChangeCell(unit, *CellAt(path[1]));
    return true;
}

void UnitStep::Begin(BattleUnit& unit) {
    const Vec2 nextPos = CellAt(unit.Coord)->Pos();
    mMovingSpeed = static_cast<float>(unit.UnitAttr()[AttrName::MoveSpeed]);
    mMovingTimer = glm::distance(unit.Pos(), nextPos) / mMovingSpeed;
    mMoveDir = Normalized(nextPos - unit.Pos());
    unit.IsMovingLeft = true;
    unit.LookAt(nextPos);
}

bool UnitStep::Advance(BattleUnit& unit, float deltaTime, bool overshoot) {
    const bool isOver = mMovingTimer < deltaTime;
    // With 0.01 left in a frame of 0.03, the figure walks 0.01, or the full 0.03 with overshoot.
    const float stepTime = isOver && !overshoot ? mMovingTimer : deltaTime;
    unit.MyRct()->SetPosition(unit.Pos() + mMovingSpeed * mMoveDir * stepTime);
    mMovingTimer -= stepTime;
    if (isOver) unit.IsMovingLeft = false;
    return isOver;
}

}  // namespace threefold
