#include "battle/unit/BattleUnit.h"
#include "battle/unit/BattleUnitStates.h"
#include "engine/core/Registry.h"
#include "skills/buffs/MarkBase.h"

namespace threefold {
namespace {

// The stun: the unit has no state, so it neither walks nor attacks.
class MarkNoAny : public MarkBase {
    void EnterMark() override {
        if (!mMaster->IsAlive) return;
        mMaster->ChangeEmptyState();
        mMaster->PlayIdle();
    }
    void ExitMark() override {
        if (mMaster->IsAlive) mMaster->ChangeState<BattleUnitStateIdle>();
    }
};
REGISTER_CLASS(MarkBase, MarkNoAny)

// Freezes the figure, and only the figure.
class MarkNoAction : public MarkBase {
    void EnterMark() override {
        mMaster->StopAction(true);
        mMaster->ChangeMat("Mat_UnitFrozen");
    }
    void ExitMark() override {
        mMaster->StopAction(false);
        mMaster->ChangeMat("");
    }
};
REGISTER_CLASS(MarkBase, MarkNoAction)

// The look of stone.
class MarkPetrify : public MarkBase {
    void EnterMark() override {
        if (mMaster->IsAlive) mMaster->Petrify(true);
    }
    void ExitMark() override {
        if (mMaster->IsAlive) mMaster->Petrify(false);
    }
};
REGISTER_CLASS(MarkBase, MarkPetrify)

}  // namespace
}  // namespace threefold
