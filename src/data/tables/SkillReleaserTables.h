#pragma once

#include "data/tables/SkillEnums.h"
#include "framework/kernel/TableBase.h"

// Times are milliseconds and chances percent, unless a column says otherwise.
namespace threefold {

// A release that acts and is over.
struct DataSkillReleaserInstant : DataBase<DataSkillReleaserInstant> {
    COLUMN(1, int, SkillID);
    COLUMN(3, IntList, ReleaseCondition);
    COLUMN(4, int, TargetPicker);
    COLUMN(5, int, ReleaseCount);
    COLUMN(6, IntList, ActionList);
    COLUMN(7, IntList, CarrierIDs);
    COLUMN(8, IntList, EffectIDs);
};
TABLE(TableSkillReleaserInstant, DataSkillReleaserInstant, int, MissingKey::Log);

// A channelled release.
struct DataSkillReleaserPersistent : DataBase<DataSkillReleaserPersistent> {
    COLUMN(1, int, SkillID);
    COLUMN(3, IntList, ReleaseCondition);
    COLUMN(4, int, TargetPicker);
    COLUMN(5, int, ReleaseActionID);
    COLUMN(6, int, HoldActionID);
    COLUMN(7, bool, IsMovable);
    COLUMN(8, IntList, OnOffCarrierIDs);
    COLUMN(9, IntList, ProgressCarrierIDs);
    COLUMN(10, std::vector<MarkType>, MarkList);
    COLUMN(11, IntList, OnOffEffectIDs);
    COLUMN(12, int, Duration);
    COLUMN(13, int, ActiveTimeSpan);
    COLUMN(14, std::string, SenderPersistentFx);
    COLUMN(15, bool, SenderPersistentRotate);
};
TABLE(TableSkillReleaserPersistent, DataSkillReleaserPersistent, int, MissingKey::Log);

// A release that lasts until its unit dies.
struct DataSkillReleaserAura : DataBase<DataSkillReleaserAura> {
    COLUMN(1, int, SkillID);
    COLUMN(3, int, PickCamp);
    COLUMN(4, IntList, EffectIDs);
    COLUMN(5, int, ActiveTimeSpan);
    COLUMN(6, IntList, PersistentEffectIDs);
    COLUMN(7, std::string, SenderFx);
    COLUMN(8, std::string, AuraFx);
};
TABLE(TableSkillReleaserAura, DataSkillReleaserAura, int, MissingKey::Log);

// A release whose effects come later.
struct DataSkillReleaserDelay : DataBase<DataSkillReleaserDelay> {
    COLUMN(1, int, SkillID);
    COLUMN(3, IntList, ReleaseCondition);
    COLUMN(4, int, TargetPicker);
    COLUMN(5, int, ActiveDelay);
    COLUMN(6, IntList, EffectIDs);
};
TABLE(TableSkillReleaserDelay, DataSkillReleaserDelay, int, MissingKey::Log);

// Effects added to what the trigger hit.
struct DataSkillReleaserAttachEffect : DataBase<DataSkillReleaserAttachEffect> {
    COLUMN(1, int, SkillID);
    COLUMN(3, IntList, ReleaseCondition);
    COLUMN(4, IntList, EffectIDs);
};
TABLE(TableSkillReleaserAttachEffect, DataSkillReleaserAttachEffect, int, MissingKey::Log);

// Effects returned to the unit that struck.
struct DataSkillReleaserStrikeBack : DataBase<DataSkillReleaserStrikeBack> {
    COLUMN(1, int, SkillID);
    COLUMN(3, IntList, ReleaseCondition);
    COLUMN(4, IntList, EffectIDs);
};
TABLE(TableSkillReleaserStrikeBack, DataSkillReleaserStrikeBack, int, MissingKey::Log);

}  // namespace threefold
