/*
 * Shared groundwork for the releasers: Init ties one to its skill and that skill's master, the
 * helpers read through those two, and Destroy drops them along with the callbacks.
 */
#include "skills/releasers/SkillReleaserBase.h"

#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "skills/conditions/ConditionChecker.h"
#include "skills/core/SkillUnit.h"

namespace threefold {

void SkillReleaserBase::Init(SkillUnit& skill) {
    mSkill = &skill;
    mMaster = &skill.Master();
}

void SkillReleaserBase::Destroy() {
    DelReleaseStart = nullptr;
    DelReleaseDone = nullptr;
    mSkill = nullptr;
    mMaster = nullptr;
}

int SkillReleaserBase::SkillID() const {
    return mSkill->Data().SkillID;
}

bool SkillReleaserBase::HasAct() const {
    return mSkill->Data().HasAct;
}

bool SkillReleaserBase::Passes(const std::vector<int>& conditionIDs, int triggerValue) const {
    return ConditionChecker::Instance().Check(conditionIDs, *mSkill, triggerValue);
}

// With a length of 1.2 and an attack interval of 0.8, the time is 0.8 and the speed 1.5. A time of
// zero gives speed 1 instead of a division by zero.
float SkillReleaserBase::PlayAction(const DataSkillAction& action) const {
    float time = action.ActionLength;
    if (mSkill->Data().IsActRelyOnAtkSpeed) time = std::min(time, mMaster->UnitAttr().AtkInterval());
    mMaster->PlayAni(action.ActionName, time > 0 ? action.ActionLength / time : 1);
    return time;
}

}  // namespace threefold
