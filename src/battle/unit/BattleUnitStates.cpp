/*
 * Runs a unit's behaviour as states. Idle makes the decisions; move and attack last until their
 * step or skill is over and then hand back to idle, where the next decision falls. None of these
 * states enters the death state, so death comes from outside and may interrupt any of them, which
 * is why their exits clean up.
 */
#include "battle/unit/BattleUnitStates.h"

#include <utility>

#include "engine/scene/Node.h"
#include "skills/buffs/BuffManager.h"
#include "skills/core/SkillManager.h"

namespace threefold {
namespace {

constexpr float PLAYER_FIRST_CHECK_DELAY = 0.05f;
constexpr float STRIDES_PER_WORLD_UNIT = 0.12f;
constexpr float BODY_LIES_SECONDS = 1.5f;
constexpr float BODY_FADES_SECONDS = 0.8f;

}  // namespace

void BattleUnitStateIdle::EnterState(StateType) {
    const bool isFirst = std::exchange(mIsFirst, false);
    // The delay is spent on the first entry. Later entries, and units of other camps, check on
    // their next update.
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
    // An unfinished step goes before attacking, because the unit already holds the cell it is
    // walking to. With a MoveSpeed of 0 it cannot finish, and may still attack from where it is.
    if (unit.IsMovingLeft && unit.UnitAttr()[AttrName::MoveSpeed] > 0) return ChangeState<BattleUnitStateMove>();

    const bool isActing = unit.Attack();
    // The skills that answered may have killed or seized the unit.
    if (!unit.IsInState<BattleUnitStateIdle>()) return;
    if (isActing) return ChangeState<BattleUnitStateAttack>();

    // Taking the cell comes before the walk, as the move state just walks to what is already held.
    if (UnitStep::TakeNextCell(unit)) return ChangeState<BattleUnitStateMove>();
    unit.PlayIdle();
}

void BattleUnitStateMove::EnterState(StateType) {
    // The animation keeps pace with the ground covered: a MoveSpeed of 10 plays at 1.2.
    mMaster->PlayMove(static_cast<float>(mMaster->UnitAttr()[AttrName::MoveSpeed]) * STRIDES_PER_WORLD_UNIT);
    mStep.Begin(*mMaster);
}

void BattleUnitStateMove::ExecuteState(float deltaTime) {
    if (mStep.Advance(*mMaster, deltaTime, false)) ChangeState<BattleUnitStateIdle>();
}

void BattleUnitStateAttack::ExecuteState(float) {
    if (!mMaster->UnitSkillMgr().CurActingSkill) ChangeState<BattleUnitStateIdle>();
}

void BattleUnitStateAttack::ExitState(StateType) {
    // After a finished skill there is none left to cancel; this matters when another state breaks
    // in during the action.
    mMaster->UnitSkillMgr().CancelCurActingSkill();
}

void BattleUnitStateDie::EnterState(StateType) {
    BattleUnit& unit = *mMaster;
    unit.UnitSkillMgr().CancelAllSkills();
    unit.UnitBuffMgr().EndAllBuff();
    unit.PlayAni("die");
    // Hide destroys the timer, so a unit that was revived and dies again needs a new one.
    if (!mDisappearTimer) mDisappearTimer = TimerManager::Instance().CreateTimerUnit();
    mDisappearTimer.StartTimer({this, &BattleUnitStateDie::Disappear}, BODY_LIES_SECONDS, 1);
    UnitStep::LeaveCell(unit);
}

void BattleUnitStateDie::ExitState(StateType) {
    // A unit revived before its body is gone must not fade or vanish afterwards.
    mDisappearTimer.CancelTimer();
}

void BattleUnitStateDie::Disappear() {
    mMaster->FadeOut(BODY_FADES_SECONDS);
    // The same timer serves both phases, so the one cancel on exit stops either. The body is gone
    // 1.5 + 0.8 = 2.3 seconds after death.
    mDisappearTimer.StartTimer({this, &BattleUnitStateDie::Hide}, BODY_FADES_SECONDS, 1);
}

void BattleUnitStateDie::Hide() {
    // Done first, because DestroyUnit may end the unit, and no member is touched after it.
    mDisappearTimer.Destroy();
    // Any other body stays, out of sight, for the skills that revive or raise it.
    if (mMaster->IsSummoned) {
        mMaster->DestroyUnit();
    } else {
        mMaster->Show(false);
    }
}

}  // namespace threefold
