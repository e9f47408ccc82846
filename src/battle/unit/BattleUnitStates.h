#pragma once

#include "battle/unit/BattleUnit.h"
#include "battle/unit/UnitStep.h"
#include "framework/kernel/FSM.h"

namespace threefold {

// Looks five times a second for something to do: attack, step towards the enemy, or stand.
class BattleUnitStateIdle : public BaseState<BattleUnit> {
public:
    void EnterState(StateType lastState) override;
    void ExecuteState(float deltaTime) override;

private:
    void HaveACheck();

    float mCheckDelta = 0.2f;
    float mCheckTimer = 0;
    bool mIsFirst = true;
};

// Walks to the cell that the unit already holds.
class BattleUnitStateMove : public BaseState<BattleUnit> {
public:
    void EnterState(StateType lastState) override;
    void ExecuteState(float deltaTime) override;

private:
    UnitStep mStep;
};

// Waits while a skill acts.
class BattleUnitStateAttack : public BaseState<BattleUnit> {
public:
    void ExitState(StateType nextState) override;
    void ExecuteState(float deltaTime) override;
};

// Plays the death, frees the cell and takes the body out of sight.
class BattleUnitStateDie : public BaseState<BattleUnit> {
public:
    void EnterState(StateType lastState) override;
    void ExitState(StateType nextState) override;

private:
    void Disappear();
    void Hide();

    TimerUnit mDisappearTimer;
};

}  // namespace threefold
