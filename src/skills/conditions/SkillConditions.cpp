/*
 * Implements the tests that a condition row can select, each reading the row, the master's state
 * or the trigger value as it needs. The classes hold no data and are called through the base
 * class, since their own Check overrides are private. The registered names have to be the family
 * prefix plus the kind's name, or CreateKind finds no class for the kind. Kinds that differ only
 * in the camp they ask for share one template.
 */
#include <algorithm>

#include "battle/GameUtils.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Registry.h"
#include "framework/helpers/CommonUtils.h"
#include "skills/conditions/ParamComparer.h"
#include "skills/conditions/SkillConditionBase.h"
#include "skills/core/SkillUnit.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

class SkillConditionTrigger : public SkillConditionBase {
    bool Check(const DataSkillCondition& data, const SkillUnit&, int triggerValue) const override {
        // With ExactDivision and a ReferenceVal of 3, trigger values 3 and 6 pass and 4 fails; 0
        // passes too.
        return ParamComparer::Compare(triggerValue, data.ReferenceVal, data.CompareType);
    }
};
REGISTER_CLASS(SkillConditionBase, SkillConditionTrigger)

class SkillConditionChance : public SkillConditionBase {
    bool Check(const DataSkillCondition& data, const SkillUnit&, int) const override {
        // Each check bets anew, so asking twice can give two answers.
        return CommonUtils::Bet(data.ConditionVal);
    }
};
REGISTER_CLASS(SkillConditionBase, SkillConditionChance)

template <int PickCamp>
class HasUnitInRange : public SkillConditionBase {
    bool Check(const DataSkillCondition&, const SkillUnit& skill, int) const override {
        // Measured with the skill's own distance, which falls back to the master's AtkRange when
        // the row's value is negative.
        return TargetPicker::HasUnitInRange(skill.Master(), skill.ReleaseDistance(), PickCamp);
    }
};
using SkillConditionHasEnemyInRange = HasUnitInRange<CampFilter::Enemy>;
using SkillConditionHasFriendInRange = HasUnitInRange<CampFilter::Friend>;
REGISTER_CLASS(SkillConditionBase, SkillConditionHasEnemyInRange)
REGISTER_CLASS(SkillConditionBase, SkillConditionHasFriendInRange)

template <int PickCamp>
class HasBody : public SkillConditionBase {
    bool Check(const DataSkillCondition&, const SkillUnit& skill, int) const override {
        // No distance enters here: one usable body is enough, wherever it lies.
        return !TargetPicker::UsableBodies(skill.Master().Camp, PickCamp).empty();
    }
};
using SkillConditionHasEnemyDead = HasBody<CampFilter::Enemy>;
using SkillConditionHasFriendDead = HasBody<CampFilter::Friend>;
using SkillConditionHasDead = HasBody<CampFilter::Any>;
REGISTER_CLASS(SkillConditionBase, SkillConditionHasEnemyDead)
REGISTER_CLASS(SkillConditionBase, SkillConditionHasFriendDead)
REGISTER_CLASS(SkillConditionBase, SkillConditionHasDead)

class SkillConditionHasEmptySpace : public SkillConditionBase {
    bool Check(const DataSkillCondition&, const SkillUnit&, int) const override {
        const MapGrids* map = BattleField::Instance().Map();
        // Without a map the test fails. Otherwise one coordinate is requested, and just its
        // existence counts, not its position.
        return map && !map->RandomPickCoords(1, BattleCamp::None).empty();
    }
};
REGISTER_CLASS(SkillConditionBase, SkillConditionHasEmptySpace)

class SkillConditionAttrCompare : public SkillConditionBase {
    bool Check(const DataSkillCondition& data, const SkillUnit& skill, int) const override {
        // ConditionVal is the attribute's id here, not a chance. A master with 45 of it passes
        // Smaller against a ReferenceVal of 50.
        const int value = skill.Master().UnitAttr()[static_cast<AttrName>(data.ConditionVal)];
        return ParamComparer::Compare(value, data.ReferenceVal, data.CompareType);
    }
};
REGISTER_CLASS(SkillConditionBase, SkillConditionAttrCompare)

class SkillConditionCritical : public SkillConditionBase {
    bool Check(const DataSkillCondition&, const SkillUnit& skill, int) const override {
        return GameUtils::CheckIfCritical(skill.Master().UnitAttr()[AttrName::CriticalChance]);
    }
};
REGISTER_CLASS(SkillConditionBase, SkillConditionCritical)

// For the SkillRelease trigger, whose value is the id of the released skill.
class SkillConditionIsReleaseSummon : public SkillConditionBase {
    bool Check(const DataSkillCondition&, const SkillUnit&, int triggerValue) const override {
        const DataSkillAttr* released = TableSkillAttr::Instance().GetData(triggerValue);
        // An id without a row fails the test.
        return released && released->IsSummonSkill;
    }
};
REGISTER_CLASS(SkillConditionBase, SkillConditionIsReleaseSummon)

}  // namespace
}  // namespace threefold
