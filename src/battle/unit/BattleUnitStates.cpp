#include "battle/unit/BattleUnitStates.h"

#include <utility>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "engine/scene/Node.h"
#include "skills/buffs/BuffManager.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillManager.h"

namespace threefold {
namespace {

constexpr float PLAYER_FIRST_CHECK_DELAY = 0.05f;
constexpr float STRIDES_PER_WORLD_UNIT = 0.12f;
constexpr float BODY_LIES_SECONDS = 1.5f;
constexpr float BODY_FADES_SECONDS = 0.8f;

MapCell* CellAt(Vec2i coord) {
    return BattleField::Instance().Map()->GetCell(coord);
}

void LeaveCell(const BattleUnit& unit) {
    MapCell* cell = CellAt(unit.Coord);
    if (cell && cell->MyUnit() == &unit) cell->ClearUnit();
}

bool HasTargetInRange(const BattleUnit& unit) {
    const int pickCamp = unit.UnitMarkMgr().HasMark(MarkType::Confuse) ? CampFilter::Any : CampFilter::Enemy;
    const int range = unit.UnitAttr()[AttrName::AtkRange];
    return !BattleField::Instance().FindUnitsInRange(unit.Camp, unit.Coord, range, pickCamp, true).empty();
}

}  // namespace

void BattleUnitStateIdle::EnterState(StateType) {
    const bool isFirst = std::exchange(mIsFirst, false);
    mCheckTimer = isFirst && mMaster->Camp == BattleCamp::Player ? PLAYER_FIRST_CHECK_DELAY : 0;
}

void BattleUnitStateIdle::ExecuteState(float deltaTime) {
    mCheckTimer -= deltaTime;
    if (mCheckTimer > 0) return;
    mCheckTimer = mCheckDelta;
    HaveACheck();
}

void BattleUnitStateIdle::HaveACheck() {
    BattleUnit& unit = *mMaster;
    const auto hasSpeed = [&unit] { return unit.UnitAttr()[AttrName::MoveSpeed] > 0; };
    if (unit.IsMovingLeft && hasSpeed()) return ChangeState<BattleUnitStateMove>();

    const bool isActing = unit.Attack();
    // The skills that answered may have killed or seized the unit.
    if (!unit.IsInState<BattleUnitStateIdle>()) return;
    if (isActing) return ChangeState<BattleUnitStateAttack>();

    if (!hasSpeed() || unit.UnitMarkMgr().HasMark(MarkType::NoMove) || HasTargetInRange(unit)) return unit.PlayIdle();
    const std::vector<Vec2i> path = BattleField::Instance().FindPath(&unit);
    if (path.size() < 2) return unit.PlayIdle();

    // The next cell is held from the start of the step, so that nobody else walks into it.
    LeaveCell(unit);
    CellAt(path[1])->SetUnit(&unit);
    ChangeState<BattleUnitStateMove>();
}

void BattleUnitStateMove::EnterState(StateType) {
    BattleUnit& unit = *mMaster;
    const Vec2 nextPos = CellAt(unit.Coord)->Pos();
    mMovingSpeed = static_cast<float>(unit.UnitAttr()[AttrName::MoveSpeed]);
    mMovingTimer = glm::distance(unit.Pos(), nextPos) / mMovingSpeed;
    mMoveDir = Normalized(nextPos - unit.Pos());
    unit.IsMovingLeft = true;
    unit.PlayMove(mMovingSpeed * STRIDES_PER_WORLD_UNIT);
    unit.LookAt(nextPos);
}

void BattleUnitStateMove::ExecuteState(float deltaTime) {
    BattleUnit& unit = *mMaster;
    const bool isMovingOver = mMovingTimer < deltaTime;
    const float stepTime = isMovingOver ? mMovingTimer : deltaTime;
    unit.MyRct()->SetPosition(unit.Pos() + mMovingSpeed * mMoveDir * stepTime);
    mMovingTimer -= stepTime;
    if (!isMovingOver) return;
    unit.IsMovingLeft = false;
    ChangeState<BattleUnitStateIdle>();
}

void BattleUnitStateAttack::ExecuteState(float) {
    if (!mMaster->UnitSkillMgr().CurActingSkill) ChangeState<BattleUnitStateIdle>();
}

void BattleUnitStateAttack::ExitState(StateType) {
    mMaster->UnitSkillMgr().CancelCurActingSkill();
}

void BattleUnitStateDie::EnterState(StateType) {
    BattleUnit& unit = *mMaster;
    unit.UnitSkillMgr().CancelAllSkills();
    unit.UnitBuffMgr().EndAllBuff();
    unit.PlayAni("die");
    if (!mDisappearTimer) mDisappearTimer = TimerManager::Instance().CreateTimerUnit();
    mDisappearTimer.StartTimer({this, &BattleUnitStateDie::Disappear}, BODY_LIES_SECONDS, 1);
    LeaveCell(unit);
}

void BattleUnitStateDie::ExitState(StateType) {
    mDisappearTimer.CancelTimer();
}

void BattleUnitStateDie::Disappear() {
    mMaster->FadeOut(BODY_FADES_SECONDS);
    mDisappearTimer.StartTimer({this, &BattleUnitStateDie::Hide}, BODY_FADES_SECONDS, 1);
}

void BattleUnitStateDie::Hide() {
    mDisappearTimer.Destroy();
    // Any other body stays, out of sight, for the skills that revive or raise it.
    if (mMaster->IsSummoned) {
        mMaster->DestroyUnit();
    } else {
        mMaster->Show(false);
    }
}

}  // namespace threefold
