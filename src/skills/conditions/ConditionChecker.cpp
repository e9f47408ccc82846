/*
 * Joins the listed conditions with a logical AND, fetching each row from the table and handing it
 * to the shared logic object for its type.
 */
#include "skills/conditions/ConditionChecker.h"

#include <algorithm>

#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"

namespace threefold {

bool ConditionChecker::Check(const std::vector<int>& conditionIDs, const SkillUnit& skill, int triggerValue) {
    // An empty list passes, because all_of holds for no elements.
    return std::ranges::all_of(conditionIDs, [&](int conditionID) {
        const DataSkillCondition* data = TableSkillCondition::Instance().GetData(conditionID);
        if (!data) return false;
        const SkillConditionBase* logic = mConditionLogicDic.Get(data->ConditionType);
        if (!logic) Log::Error("Condition {0} doesn't exist!", static_cast<int>(data->ConditionType));
        return logic && logic->Check(*data, skill, triggerValue);
    });
}

}  // namespace threefold
