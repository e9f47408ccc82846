/*
 * Releases a skill in one or more rounds. Release checks the condition and looks for a target,
 * ReleaseStart reports the start and turns the master, and ReleaseLogic plays an action with two
 * timers: one launches the carriers, the other ends the round. A skill without an action launches
 * its rounds at once. Cancel raises a counter, which the steps compare to see whether their
 * release is still on.
 */
#include "battle/RandomDraw.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillReleaserTables.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "skills/carriers/CarrierLauncher.h"
#include "skills/core/SkillUnit.h"
#include "skills/releasers/SkillReleaserBase.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

// Plays its action, launches its carriers at the action's active point, and is done.
class SkillReleaserInstant : public SkillReleaserBase {
public:
    void Init(SkillUnit& skill) override {
        SkillReleaserBase::Init(skill);
        mDataReleaser = FindRow<TableSkillReleaserInstant>();
        if (!mDataReleaser) return;
        mLaunchers = CarrierLauncher::ForEach(skill, mDataReleaser->CarrierIDs, mDataReleaser->EffectIDs,
                                              mDataReleaser->TargetPicker);
    }

    void Release(int triggerValue, Object*) override {
        if (!mDataReleaser || !Passes(mDataReleaser->ReleaseCondition, triggerValue)) return;
        // This target only allows the release and turns the master: each launcher picks its own.
        mTargets = TargetPicker::Instance().Pick(mDataReleaser->TargetPicker, mSkill, mSkill->ReleaseDistance(), 1);
        if (!mTargets.empty()) ReleaseStart();
    }

    void Cancel() override {
        ++mCancelCount;
        Finish();
    }

private:
    void ReleaseStart() override {
        // Copied, since the start callback may lead to another Release that replaces mTargets.
        const SkillTargetPtr target = mTargets.front();
        const int cancels = mCancelCount;
        DelReleaseStart();
        if (mCancelCount != cancels) return;

        mMaster->LookAt(target->Pos());
        mCurReleaseCount = 0;
        ReleaseLogic();
    }

    void ReleaseLogic() {
        const int cancels = mCancelCount;
        if (!HasAct()) {
            // Complete cancels the launchers through Finish, so completing after the launches
            // would cut them off. It does not raise the counter itself, so the loop still runs.
            Complete();
            for (int i = 0; i < mDataReleaser->ReleaseCount && mCancelCount == cancels; ++i) Active();
            return;
        }

        const DataSkillAction* action = PickAction();
        if (!action) return Complete();
        const float time = PlayAction(*action);
        // A time of 0.8 and an active point of 0.5 launch at 0.4 and end the round at 0.8. After a
        // cancel the second timer must not start, or it would end a round that is already over.
        mActiveTimer.Start({this, &SkillReleaserInstant::Active}, time * action->ActivePoint);
        if (mCancelCount == cancels) mReleaseTimer.Start({this, &SkillReleaserInstant::ReleaseDone}, time);
    }

    const DataSkillAction* PickAction() const {
        const std::vector<int>& actionIDs = mDataReleaser->ActionList;
        if (actionIDs.empty()) {
            Log::Error("Skill {0} has no action to play", SkillID());
            return nullptr;
        }
        return TableSkillAction::Instance().GetData(RandomItem(actionIDs));
    }

    void Active() {
        const int cancels = mCancelCount;
        for (const auto& launcher : mLaunchers) {
            if (mCancelCount == cancels) launcher->Launch();
        }
    }

    void ReleaseDone() override {
        // A count of 3 plays three rounds: their ends raise the counter to 1 and 2, which start
        // another, and to 3, which completes.
        if (++mCurReleaseCount < mDataReleaser->ReleaseCount) {
            ReleaseLogic();
        } else {
            Complete();
        }
    }

    void Complete() {
        DelReleaseDone();
        Finish();
    }

    void Finish() {
        for (const auto& launcher : mLaunchers) launcher->Cancel();
        mActiveTimer.Cancel();
        mReleaseTimer.Cancel();
        // A skill without an action never took over the master's animation, so there is nothing to
        // reset.
        if (HasAct()) mMaster->PlayIdle();
    }

    const DataSkillReleaserInstant* mDataReleaser = nullptr;
    CarrierLauncher::List mLaunchers;
    SkillTargets mTargets;
    SkillTimer mActiveTimer;
    SkillTimer mReleaseTimer;
    int mCurReleaseCount = 0;
    int mCancelCount = 0;  // Any outward call may stun or kill the master; comparing this before and after tells.
};
REGISTER_CLASS(SkillReleaserBase, SkillReleaserInstant)

}  // namespace
}  // namespace threefold
