/*
 * An aura applies effects and fx to the units of the picked camp through a ledger, then repeats a
 * second set of effects on a timer. A trigger created at the first release listens for deaths;
 * once the master has fallen, Lift stops the timer and undoes the ledger. Cancel does not end the
 * aura: it only notes the master's death, and the next release or death event acts on that note.
 */
#include "battle/GameUtils.h"
#include "battle/field/BattleField.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillReleaserTables.h"
#include "skills/core/KindCache.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillTimer.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectLedger.h"
#include "skills/effects/EffectSender.h"
#include "skills/releasers/SkillReleaserBase.h"
#include "skills/triggers/SkillTriggerBase.h"

namespace threefold {
namespace {

// Keeps effects on a whole camp, and repeats others, until its master dies. It never reports done.
class SkillReleaserAura : public SkillReleaserBase {
public:
    void Release(int, Object*) override {
        if (!mTrigger) {
            mTrigger = CreateKind<SkillTriggerBase>(SkillTriggerType::UnitDie);
            mTrigger->DelActive = {this, &SkillReleaserAura::OnUnitDie};
            mTrigger->Init(*mSkill);
        }
        mDataReleaser = FindRow<TableSkillReleaserAura>();
        if (!mDataReleaser) return;
        // What the previous life applied must go first, or the new effects would join the old
        // ledger on top of it.
        if (mHasMasterFallen) Lift();
        ReleaseStart();
    }

    // A stun leaves an aura alone. But a rebirth without delay is over before OnUnitDie hears of the death, so the
    // death is noted here.
    void Cancel() override { mHasMasterFallen = mHasMasterFallen || !mMaster->IsAlive; }

private:
    void ReleaseStart() override {
        if (!mLedger) mLedger = std::make_shared<EffectLedger>();
        // The calls below may lead to Lift, which empties mLedger. The local copy keeps the ledger
        // alive, and IsUndone then stops the timer from starting.
        const std::shared_ptr<EffectLedger> ledger = mLedger;
        DelReleaseStart();
        ApplyAuro(*ledger);
        if (ledger->IsUndone() || mDataReleaser->ActiveTimeSpan <= 0) return;
        mActiveTimer.Start({this, &SkillReleaserAura::ActiveByTimeSpan}, Seconds(mDataReleaser->ActiveTimeSpan),
                           UNLIMITED);
    }

    void ApplyAuro(EffectLedger& ledger) const {
        for (BattleUnit* unit : ReachedUnits()) {
            ledger.SendDirectlyToUnit(mDataReleaser->EffectIDs, mSkill, *unit);
            ledger.AddFx(*unit, mDataReleaser->AuraFx);
        }
        ledger.AddFx(*mMaster, mDataReleaser->SenderFx);
    }

    void ActiveByTimeSpan() {
        // The camp is read anew each time, so a unit that joined after the release gets these
        // effects too. They bypass the ledger, so Lift does not take them back.
        for (BattleUnit* unit : ReachedUnits()) {
            EffectSender::Instance().SendDirectlyToUnit(mDataReleaser->PersistentEffectIDs, mSkill, *unit);
        }
    }

    std::vector<BattleUnit*> ReachedUnits() const {
        std::vector<BattleUnit*> units;
        for (BattleUnit* unit : BattleField::Instance().AllUnits()) {
            if (unit && GameUtils::CheckRightCamp(mDataReleaser->PickCamp, unit->Camp, mMaster->Camp))
                units.push_back(unit);
        }
        return units;
    }

    void OnUnitDie(int, Object*) {
        if (mHasMasterFallen || !mMaster->IsAlive) Lift();
    }

    void Lift() {
        mHasMasterFallen = false;
        mActiveTimer.Cancel();
        // The member is emptied before Undo, so a Lift reached from inside it finds no ledger and
        // undoes nothing twice.
        if (const auto ledger = std::exchange(mLedger, nullptr)) ledger->Undo();
    }

    const DataSkillReleaserAura* mDataReleaser = nullptr;
    std::unique_ptr<SkillTriggerBase> mTrigger;
    std::shared_ptr<EffectLedger> mLedger;  // All that was applied since the master last came to life.
    SkillTimer mActiveTimer;
    bool mHasMasterFallen = false;
};
REGISTER_CLASS(SkillReleaserBase, SkillReleaserAura)

}  // namespace
}  // namespace threefold
