#pragma once

#include <vector>

#include "data/tables/SkillEnums.h"
#include "framework/kernel/Singletons.h"
#include "skills/conditions/SkillConditionBase.h"
#include "skills/core/KindCache.h"

namespace threefold {

// Evaluates the condition lists of releasers and carriers.
class ConditionChecker : public NormalSingleton<ConditionChecker> {
public:
    // Stops at the first condition that fails, so later chances are not rolled. One that cannot be read fails.
    bool Check(const std::vector<int>& conditionIDs, const SkillUnit& skill, int triggerValue);

private:
    KindCache<SkillConditionBase, SkillConditionType> mConditionLogicDic;
};

}  // namespace threefold
