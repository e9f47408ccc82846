/*
 * Runs a channelled skill whose life is tied to one ledger: mLedger is set while a release runs
 * and null otherwise. Release finds a target and starts, ReleaseLogic plays the opening action,
 * Hold begins the looping one and the repeated launches, and ReleaseDone or Cancel ends it through
 * Finish. Steps that call outward keep their own pointer to the ledger and ask whether it is
 * undone, which stays correct even if another release has begun meanwhile.
 */
#include "battle/unit/BattleUnit.h"
#include "battle/unit/UnitStep.h"
#include "data/tables/SkillReleaserTables.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Registry.h"
#include "engine/scene/Node.h"
#include "skills/carriers/CarrierLauncher.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectLedger.h"
#include "skills/releasers/SkillReleaserBase.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

// Channels: holds a looping action for a while, with marks, effects and carriers that last as long.
class SkillReleaserPersistent : public SkillReleaserBase {
public:
    void Init(SkillUnit& skill) override {
        SkillReleaserBase::Init(skill);
        mDataReleaser = FindRow<TableSkillReleaserPersistent>();
        if (!mDataReleaser) return;
        const int pickerID = mDataReleaser->TargetPicker;
        mOnOffLaunchers = CarrierLauncher::ForEach(skill, mDataReleaser->OnOffCarrierIDs, {}, pickerID);
        mProgressLaunchers = CarrierLauncher::ForEach(skill, mDataReleaser->ProgressCarrierIDs, {}, pickerID);
    }

    void Release(int triggerValue, Object*) override {
        if (!mDataReleaser || !Passes(mDataReleaser->ReleaseCondition, triggerValue)) return;
        const SkillTargets targets =
            TargetPicker::Instance().Pick(mDataReleaser->TargetPicker, mSkill, mSkill->ReleaseDistance(), 1);
        // Checked before the running channel is ended, so a release that finds no target leaves
        // that channel alone.
        if (targets.empty()) return;
        // Nothing keeps a skill without an action from firing in mid-channel.
        Finish();
        mTarget = targets.front();
        ReleaseStart();
    }

    void Update(float deltaTime) override {
        if (IsReleasing() && mDataReleaser->IsMovable && mMaster->IsAlive) Walk(deltaTime);
    }

    void Cancel() override { Finish(); }

private:
    bool IsReleasing() const { return mLedger != nullptr; }

    // The master's own states are waiting for the skill, so the channel walks for them.
    void Walk(float deltaTime) {
        if (mIsMoving) {
            // Advance answers true once the step is over. The next cell is then sought on the
            // following Update.
            mIsMoving = !mStep.Advance(*mMaster, deltaTime, true);
        } else if (UnitStep::TakeNextCell(*mMaster)) {
            mIsMoving = true;
            mStep.Begin(*mMaster);
        }
    }

    // Each step may end the release. Its ledger then takes nothing more.
    void ReleaseStart() override {
        const auto ledger = mLedger = std::make_shared<EffectLedger>();
        DelReleaseStart();
        if (ledger->IsUndone()) return;
        ReleaseLogic();
        Launch(mOnOffLaunchers, *ledger);
        ledger->AddMarks(*mMaster, mDataReleaser->MarkList);
        ledger->SendDirectlyToUnit(mDataReleaser->OnOffEffectIDs, mSkill, *mMaster);
    }

    void ReleaseLogic() {
        mMaster->LookAt(mTarget->Pos());
        const int actionID = mDataReleaser->ReleaseActionID;
        const DataSkillAction* action = actionID > 0 ? TableSkillAction::Instance().GetData(actionID) : nullptr;
        if (!action) return Hold();
        // mReleaseTimer serves both phases, first the wait for Hold and then the channel itself,
        // so a single Cancel in Finish covers either.
        mReleaseTimer.Start({this, &SkillReleaserPersistent::Hold}, PlayAction(*action) * action->ActivePoint);
    }

    void Hold() {
        // Active may end the release and clear mLedger. The copy lets the check after it notice
        // that, so no timer is started for a finished channel.
        const std::shared_ptr<EffectLedger> ledger = mLedger;
        ledger->AddFx(*mMaster, mDataReleaser->SenderPersistentFx, mDataReleaser->SenderPersistentRotate,
                      Normalized(mTarget->Pos() - mMaster->Pos()));
        if (const DataSkillAction* action = TableSkillAction::Instance().GetData(mDataReleaser->HoldActionID)) {
            mMaster->PlayAni(action->ActionName, 1, true);
        }
        if (const int span = mDataReleaser->ActiveTimeSpan; span > 0) {
            Active();
            if (ledger->IsUndone()) return;
            // The first activation has just happened, so the timer gets one fewer: a duration of
            // 3000 and a span of 1000 give 1 + 2 = 3 activations.
            mActiveTimer.Start({this, &SkillReleaserPersistent::Active}, Seconds(span),
                               mDataReleaser->Duration / span - 1);
        }
        mReleaseTimer.Start({this, &SkillReleaserPersistent::ReleaseDone}, Seconds(mDataReleaser->Duration));
    }

    void Active() {
        if (const std::shared_ptr<EffectLedger> ledger = mLedger) Launch(mProgressLaunchers, *ledger);
    }

    static void Launch(const CarrierLauncher::List& launchers, const EffectLedger& release) {
        for (const auto& launcher : launchers) {
            // Asked before each launch, since the one before may have ended the release.
            if (!release.IsUndone()) launcher->Launch();
        }
    }

    void ReleaseDone() override {
        DelReleaseDone();
        Finish();
    }

    void Finish() {
        // Emptying mLedger first makes a nested Finish return at once. When no channel is running,
        // the master's animation is left alone as well.
        const auto ledger = std::exchange(mLedger, nullptr);
        if (!ledger) return;
        for (const auto& launcher : mProgressLaunchers) launcher->Cancel();
        mActiveTimer.Cancel();
        mReleaseTimer.Cancel();
        if (HasAct()) mMaster->PlayIdle();
        mIsMoving = false;
        for (const auto& launcher : mOnOffLaunchers) launcher->Abort();
        // Takes back the marks, effects and fx that the release entered in its ledger.
        ledger->Undo();
    }

    const DataSkillReleaserPersistent* mDataReleaser = nullptr;
    CarrierLauncher::List mOnOffLaunchers;
    CarrierLauncher::List mProgressLaunchers;
    SkillTargetPtr mTarget;
    std::shared_ptr<EffectLedger> mLedger;  // Of the running release.
    SkillTimer mActiveTimer;
    SkillTimer mReleaseTimer;
    UnitStep mStep;
    bool mIsMoving = false;
};
REGISTER_CLASS(SkillReleaserBase, SkillReleaserPersistent)

}  // namespace
}  // namespace threefold
