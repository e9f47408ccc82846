#pragma once

#include "data/tables/AttrName.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Math.h"
#include "framework/kernel/TableBase.h"

namespace threefold {

// A hero. The Attr lists are parallel; the other lists have one entry per hero level.
struct DataHero : DataBase<DataHero> {
    COLUMN(1, int, HeroID);
    COLUMN(5, std::string, HeroIcon);
    COLUMN(6, std::string, HeroPaint);
    COLUMN(7, int, HeroQuality);
    COLUMN(8, IntList, InitLife);
    COLUMN(9, IntList, InitCoin);
    COLUMN(10, IntList, FragmentNeeded);  // entry n leads from level n to n + 1; 0 unlocks
    COLUMN(11, int, Race);                // 0 strengthens every race
    COLUMN(12, std::vector<AttrName>, AttrIDs);
    COLUMN(13, IntList, AttrVals);
    COLUMN(14, IntList, AttrRatios);
    COLUMN(15, IntList, AttrGrowth);  // added per level above 1
    COLUMN(16, IntList, SkillVal);
    COLUMN(17, std::string, SkillName);
    COLUMN(18, std::string, SkillDesc);
    COLUMN(19, std::string, SkillIcon);
    COLUMN(20, IntList, EffectIDs);
    COLUMN(21, int, HeroWeight);
};
TABLE(TableHero, DataHero, int, MissingKey::Log);

// A collectable treasure. The Attr lists are parallel and count per copy; the other lists go by star.
struct DataTreasure : DataBase<DataTreasure> {
    COLUMN(1, int, TreasureID);
    COLUMN(4, std::string, TreasureIcon);
    COLUMN(5, int, TreasureQuality);
    COLUMN(6, std::vector<AttrName>, AttrIDs);
    COLUMN(7, IntList, AttrVals);
    COLUMN(8, IntList, AttrRatios);
    COLUMN(10, StringList, TreasureVals);
    COLUMN(11, int, TreasureWeight);
    COLUMN(12, IntList, UpgradePrice);  // copies for the next star
    COLUMN(13, IntList, UpgradeAD);     // ads for the next star, instead of copies
    COLUMN(14, int, TargetPicker);
    COLUMN(15, IntList, SkillIDs);
    COLUMN(16, int, Rate);
};
TABLE(TableTreasure, DataTreasure, int, MissingKey::Log);

// What `count` copies of a treasure at `star` stars add to a figure that one copy without a star adds `perCopy` to: to
// the treasure rating and to each bonus, on the device and on the server alike.
inline int TreasureScaled(int perCopy, int count, int star, float starAddition) {
    const float factor = starAddition * static_cast<float>(star) + 1;
    return CeilToInt(factor * (static_cast<float>(perCopy) * static_cast<float>(count)));
}

// A blessing offered between the levels of a run.
struct DataBless : DataBase<DataBless> {
    COLUMN(1, int, BlessID);
    COLUMN(3, int, FamilyID);  // above 0: one step of a family, in table order
    COLUMN(6, std::string, BlessIcon);
    COLUMN(7, int, BlessQuality);
    COLUMN(8, threefold::BlessType, BlessType);
    COLUMN(9, BlessEffectType, EffectType);
    COLUMN(10, bool, IsStackable);  // its count rises with every battle won
    COLUMN(11, int, TargetPicker);
    COLUMN(12, IntList, AttrIDs);   // attributes, unit levels or equipment qualities, by BlessType
    COLUMN(13, IntList, AttrVals);  // additions, draw weights, skill ids or the value, by BlessType
    COLUMN(14, IntList, AttrRatios);
    COLUMN(15, int, BlessWeight);
    COLUMN(16, bool, IsUnique);
    COLUMN(17, int, Rate);
};
TABLE(TableBless, DataBless, int, MissingKey::Log);

// A piece of equipment. The Attr lists are parallel.
struct DataEquipment : DataBase<DataEquipment> {
    COLUMN(1, int, EquipmentID);
    COLUMN(4, std::string, EquipmentIcon);
    COLUMN(5, threefold::EquipmentType, EquipmentType);
    COLUMN(6, int, EquipmentQuality);
    COLUMN(7, std::vector<AttrName>, AttrIDs);
    COLUMN(8, IntList, AttrVals);
    COLUMN(9, IntList, AttrRatios);
    COLUMN(10, IntList, SkillIDs);
    COLUMN(12, int, Price);
    COLUMN(13, IntList, Rate);
};
TABLE(TableEquipment, DataEquipment, int, MissingKey::Log);

// The challenge battle that opens one awakening slot.
struct DataEquipmentAwake : DataBase<DataEquipmentAwake> {
    COLUMN(1, int, AwakeID);  // equipment id * 100 + slot number
    COLUMN(3, int, EquipmentID);
    COLUMN(4, int, ID);
    COLUMN(5, std::string, LevelBg);
    COLUMN(6, int, Population);
    COLUMN(7, IntList, EquipmentList);
    COLUMN(8, SlotList, LevelUnits);
    COLUMN(9, SlotList, LevelMonsters);
};
TABLE(TableEquipmentAwake, DataEquipmentAwake, int, MissingKey::Log);

// An affix that awakening can roll.
struct DataAffix : DataBase<DataAffix> {
    COLUMN(1, int, AffixID);
    COLUMN(3, int, GroupID);
    COLUMN(4, int, AffixType);  // 1 raises an attribute, anything else gives a skill
    COLUMN(5, int, AffixQuality);
    COLUMN(6, std::string, AffixName);
    COLUMN(7, std::string, AffixDesc);
    COLUMN(8, int, AttrID);    // the attribute or the skill id
    COLUMN(9, int, AttrType);  // 1 base addition, anything else ratio
    COLUMN(10, int, MinAttrVal);
    COLUMN(11, int, MaxAttrVal);
    COLUMN(12, int, AffixWeight);
};
TABLE(TableAffix, DataAffix, int, MissingKey::Log);

}  // namespace threefold
