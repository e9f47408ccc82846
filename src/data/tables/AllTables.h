#pragma once

#include <boost/mp11/list.hpp>

#include "data/tables/AccountTables.h"
#include "data/tables/BonusTables.h"
#include "data/tables/EconomyTables.h"
#include "data/tables/LevelTables.h"
#include "data/tables/SkillReleaserTables.h"
#include "data/tables/SkillTables.h"
#include "data/tables/UnitTables.h"

namespace threefold {

// For checks that cover all content; game code includes only the tables that it reads.
using AllTables =
    boost::mp11::mp_list<TableUnitCard, TableBattleUnitAttr, TableGrade, TableFx, TableHero, TableTreasure, TableBless,
                         TableEquipment, TableEquipmentAwake, TableAffix, TableSkillAttr, TableSkillCard,
                         TableSkillAction, TableSkillCondition, TableSkillTargetPicker, TableSkillTargetFilter,
                         TableSkillCarrier, TableSkillEffect, TableBuffAttr, TableSkillReleaserInstant,
                         TableSkillReleaserPersistent, TableSkillReleaserAura, TableSkillReleaserDelay,
                         TableSkillReleaserAttachEffect, TableSkillReleaserStrikeBack, TableChapter, TableLevel,
                         TableFormation, TableEndless, TableEndlessReward, TableItem, TableMall, TableReward, TableSign,
                         TableTask, TableTaskActivation, TableMonthlyCard, TablePass, TableGrowthFund, TablePlayerHead,
                         TableGlobal, TablePlayerGrade, TableGameServerName, TableCode, TableCommonDescription>;

}  // namespace threefold
