#include "data/tables/SkillReleaserTables.h"
#include "engine/core/Registry.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillTimer.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectSender.h"
#include "skills/releasers/SkillReleaserBase.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

// Pays at once, and later sends its effects to whatever its picker finds by then.
class SkillReleaserDelay : public SkillReleaserBase {
public:
    void Release(int triggerValue, Object*) override {
        mDataReleaser = FindRow<TableSkillReleaserDelay>();
        if (!mDataReleaser || !Passes(mDataReleaser->ReleaseCondition, triggerValue)) return;
        const int cancels = mCancelCount;
        ReleaseStart();
        if (mCancelCount != cancels) return;
        ++mReleaseCount;
        mActiveTimer.Start({this, &SkillReleaserDelay::Active}, Seconds(mDataReleaser->ActiveDelay));
    }

    void Cancel() override {
        ++mCancelCount;
        mActiveTimer.Cancel();
    }

private:
    void Active() {
        const int releases = mReleaseCount;
        const SkillTargets targets =
            TargetPicker::Instance().Pick(mDataReleaser->TargetPicker, mSkill, mSkill->ReleaseDistance(), UNLIMITED);
        // A blast that kills its own master still reaches the other targets, and the release still counts: the death
        // cancels the skill, and a cancel drops only an activation that is still pending.
        for (const SkillTargetPtr& target : targets)
            EffectSender::Instance().Send(mDataReleaser->EffectIDs, mSkill, target);
        DelReleaseDone();
        // Unless the sends set the skill off again, and the timer now waits for that release.
        if (mReleaseCount == releases) mActiveTimer.Cancel();
    }

    const DataSkillReleaserDelay* mDataReleaser = nullptr;
    SkillTimer mActiveTimer;
    int mCancelCount = 0;
    int mReleaseCount = 0;  // Started ones, so that an activation can tell whether another release followed it.
};
REGISTER_CLASS(SkillReleaserBase, SkillReleaserDelay)

}  // namespace
}  // namespace threefold
