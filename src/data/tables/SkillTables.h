#pragma once

#include "data/tables/AttrName.h"
#include "data/tables/SkillEnums.h"
#include "framework/kernel/TableBase.h"

// Times are milliseconds and chances percent, unless a column says otherwise.
namespace threefold {

// A skill; the rest of it is the row with the same id in the table of its ReleaseType.
struct DataSkillAttr : DataBase<DataSkillAttr> {
    COLUMN(1, int, SkillID);
    COLUMN(3, threefold::SkillType, SkillType);
    COLUMN(4, int, Priority);
    COLUMN(5, SkillTriggerType, TriggerType);
    COLUMN(6, SkillReleaserType, ReleaseType);
    COLUMN(7, int, ReleaseDistance);  // cells; negative follows the unit's AtkRange
    COLUMN(8, int, ReleaseLimit);     // negative: no limit
    COLUMN(9, int, MpCost);
    COLUMN(10, int, InitCD);
    COLUMN(11, int, CD);  // 0 or less: never cools down
    COLUMN(12, bool, IsUnique);
    COLUMN(13, bool, HasAct);
    COLUMN(14, bool, IsActRelyOnAtkSpeed);
    COLUMN(15, bool, IsLifeSteal);
    COLUMN(16, bool, IsAntiDamage);
    COLUMN(17, bool, IsCritical);  // may be critical
    COLUMN(18, bool, IsDodggable);
    COLUMN(19, bool, IsStoppable);
    COLUMN(20, bool, IsSummonSkill);
    COLUMN(21, bool, IsCriticalSkill);  // is always critical
};
TABLE(TableSkillAttr, DataSkillAttr, int, MissingKey::Log);

// The icon of a skill; only skills with a row are listed in a unit's details.
struct DataSkillCard : DataBase<DataSkillCard> {
    COLUMN(1, int, SkillID);
    COLUMN(5, std::string, SkillIcon);
};
TABLE(TableSkillCard, DataSkillCard, int, MissingKey::Silent);

// An animation that skills play.
struct DataSkillAction : DataBase<DataSkillAction> {
    COLUMN(1, int, ActionID);
    COLUMN(3, std::string, ActionName);
    COLUMN(4, float, ActionLength);  // seconds
    COLUMN(5, float, ActivePoint);   // fraction of the length at which the skill takes effect
};
TABLE(TableSkillAction, DataSkillAction, int, MissingKey::Log);

// A check made before a release or a launch.
struct DataSkillCondition : DataBase<DataSkillCondition> {
    COLUMN(1, int, ConditionID);
    COLUMN(3, SkillConditionType, ConditionType);
    COLUMN(4, int, ConditionVal);  // the chance, or the attribute to compare
    COLUMN(5, threefold::CompareType, CompareType);
    COLUMN(6, int, ReferenceVal);
};
TABLE(TableSkillCondition, DataSkillCondition, int, MissingKey::Log);

// How targets are found.
struct DataSkillTargetPicker : DataBase<DataSkillTargetPicker> {
    COLUMN(1, int, TargetPickerID);
    COLUMN(3, SkillTargetPickerType, TargetPickerType);
    COLUMN(4, int, PickCamp);   // 0 any, 1 own, anything else the other
    COLUMN(5, int, RefTarget);  // 1 centres the search on the skill's unit
    COLUMN(6, bool, ExcludeSelf);
    COLUMN(7, IntList, FilterList);
};
TABLE(TableSkillTargetPicker, DataSkillTargetPicker, int, MissingKey::Log);

// One narrowing or ordering step of a target search.
struct DataSkillTargetFilter : DataBase<DataSkillTargetFilter> {
    COLUMN(1, int, FilterID);
    COLUMN(3, SkillTargetFilterType, FilterType);
    COLUMN(4, int, FilterVal);  // the attribute compared or ordered by
    COLUMN(5, threefold::CompareType, CompareType);
    COLUMN(6, int, ReferenceVal);
};
TABLE(TableSkillTargetFilter, DataSkillTargetFilter, int, MissingKey::Log);

// A projectile, line or field that takes effects to its targets.
struct DataSkillCarrier : DataBase<DataSkillCarrier> {
    COLUMN(1, int, SkillID);  // the carrier's id, despite the name
    COLUMN(3, SkillCarrierType, CarrierType);
    COLUMN(4, IntList, LaunchCondition);
    COLUMN(5, int, TargetPicker);
    COLUMN(6, bool, IsAimCoord);
    COLUMN(7, int, MultipleHitType);  // spare carriers: 2 all at the first target, 3 round again
    COLUMN(8, std::string, CarrierPrefab);
    COLUMN(9, int, CarrierCount);
    COLUMN(10, int, ActiveTimeSpan);
    COLUMN(11, int, BounceChance);
    COLUMN(12, int, BounceDistance);  // -1 is the skill's release distance
    COLUMN(13, int, BounceCount);
    COLUMN(14, int, BounceTargetPicker);
    COLUMN(15, bool, HitSameTarget);
    COLUMN(16, IntList, EffectIDs);
    COLUMN(17, std::string, SenderFx);
    COLUMN(18, std::string, ReceiverFx);
    COLUMN(19, std::string, ReleaseSE);
    COLUMN(20, std::string, EffectSE);
};
TABLE(TableSkillCarrier, DataSkillCarrier, int, MissingKey::Log);

// What happens to a target. The Relative lists are parallel.
struct DataSkillEffect : DataBase<DataSkillEffect> {
    COLUMN(1, int, EffectID);
    COLUMN(3, SkillEffectType, EffectType);
    COLUMN(4, int, EffectArea);
    COLUMN(5, int, EffectChance);
    COLUMN(6, int, EffectDelay);
    COLUMN(7, int, TargetPicker);
    COLUMN(8, bool, IgnorePhysicalImmune);
    COLUMN(9, bool, IgnoreMagicalImmune);
    COLUMN(10, std::string, EffectFx);
    COLUMN(11, std::string, EffectSE);
    COLUMN(12, std::vector<AttrName>, RelativeAttrIDs);
    COLUMN(13, IntList, EffectParams);     // read by each EffectType in its own way
    COLUMN(14, IntList, RelativeTargets);  // 1 the sender's attribute, anything else the receiver's
    COLUMN(15, IntList, RelativeRatios);
};
TABLE(TableSkillEffect, DataSkillEffect, int, MissingKey::Log);

// A lasting state that effects put on a unit.
struct DataBuffAttr : DataBase<DataBuffAttr> {
    COLUMN(1, int, BuffID);
    COLUMN(3, threefold::BuffFirstType, BuffFirstType);
    COLUMN(4, threefold::BuffSecondType, BuffSecondType);
    COLUMN(5, threefold::BuffLogicType, BuffLogicType);
    COLUMN(6, threefold::BuffOverlapType, BuffOverlapType);
    COLUMN(7, int, BuffOverlapLimit);
    COLUMN(8, int, ActiveTrigger);
    COLUMN(9, int, ActiveTimeSpan);
    COLUMN(10, std::vector<MarkType>, MarkList);
    COLUMN(11, IntList, OnOffEffectIDs);     // sent at the start, reversed at the end
    COLUMN(12, IntList, ProgressEffectIDs);  // sent every ActiveTimeSpan
    COLUMN(13, std::string, OnFx);
    COLUMN(14, std::string, PersistentFx);
    COLUMN(15, std::string, OffFx);
};
TABLE(TableBuffAttr, DataBuffAttr, int, MissingKey::Log);

}  // namespace threefold
