#pragma once

#include "framework/kernel/TableBase.h"

namespace threefold {

// A unit as a card: what it costs, what it can do and what it merges into.
struct DataUnitCard : DataBase<DataUnitCard> {
    COLUMN(1, int, UnitID);
    COLUMN(3, int, Level);  // also its quality; 0 or less is never offered
    COLUMN(4, int, Race);
    COLUMN(5, IntList, SkillIDs);
    COLUMN(6, IntList, UpgradeIDs);  // must not form a cycle
    COLUMN(7, int, Price);
    COLUMN(8, std::string, UnitPutSE);
    COLUMN(9, std::string, UnitDieSE);
    COLUMN(10, std::string, UnitGetSE);
    COLUMN(11, std::string, UnitClickSE);
    COLUMN(12, int, Rate);
    COLUMN(13, std::string, HeadIcon);
};
TABLE(TableUnitCard, DataUnitCard, int, MissingKey::Log);

// The base attributes that a unit enters a battle with.
struct DataBattleUnitAttr : DataBase<DataBattleUnitAttr> {
    COLUMN(1, int, UnitID);
    COLUMN(3, int, AtkRange);
    COLUMN(4, int, MoveSpeed);
    COLUMN(5, int, AtkSpeed);
    COLUMN(6, int, MaxHP);
    COLUMN(7, int, MaxMP);
    COLUMN(8, int, HPRecover);
    COLUMN(9, int, MPRecover);
    COLUMN(10, int, InitialMP);
    COLUMN(11, int, PhysicalAttack);
    COLUMN(12, int, MagicalAttack);
    COLUMN(13, int, PhysicalDefense);
    COLUMN(14, int, MagicalDefense);
    COLUMN(15, int, PhysicalDfsIgnore);
    COLUMN(16, int, MagicalDfsIgnore);
    COLUMN(17, int, PhysicalDmgAccretion);
    COLUMN(18, int, MagicalDmgAccretion);
    COLUMN(19, int, DamageAccretion);
    COLUMN(20, int, PhysicalDmgDeduction);
    COLUMN(21, int, MagicalDmgDeduction);
    COLUMN(22, int, DamageDeduction);
    COLUMN(23, int, PhysicalDfsPenetration);
    COLUMN(24, int, MagicalDfsPenetration);
    COLUMN(25, int, PhysicalDmgAddition);
    COLUMN(26, int, MagicalDmgAddition);
    COLUMN(27, int, DamageAddition);
    COLUMN(28, int, PhysicalDmgReduction);
    COLUMN(29, int, MagicalDmgReduction);
    COLUMN(30, int, DamageReduction);
    COLUMN(31, int, PhysicalLifeSteal);
    COLUMN(32, int, MagicalLifeSteal);
    COLUMN(33, int, PhysicalAntiDmg);
    COLUMN(34, int, MagicalAntiDmg);
    COLUMN(35, int, CriticalDmgAddition);
    COLUMN(36, int, CriticalChance);
    COLUMN(37, int, Toughness);  // seeds CriticalDmgReduction
    COLUMN(38, int, Accuracy);
    COLUMN(39, int, Dodge);
    COLUMN(40, int, CDReduction);
    COLUMN(41, int, HealingEffect);
};
TABLE(TableBattleUnitAttr, DataBattleUnitAttr, int, MissingKey::Log);

// The player's grade within a run, in ascending order.
struct DataGrade : DataBase<DataGrade> {
    COLUMN(1, int, GradeID);
    COLUMN(3, int, ExpRequired);  // the total, not the step from the grade before
    COLUMN(4, int, Population);
};
TABLE(TableGrade, DataGrade, int, MissingKey::Log);

// Where on a figure a visual effect is anchored; an effect without a row uses anchor 0.
struct DataFx : DataBase<DataFx> {
    COLUMN(1, std::string, FxID);
    COLUMN(3, int, PosID);
};
TABLE(TableFx, DataFx, std::string, MissingKey::Silent);

}  // namespace threefold
