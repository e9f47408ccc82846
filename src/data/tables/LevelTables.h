#pragma once

#include "data/tables/AttrName.h"
#include "data/tables/GameEnums.h"
#include "framework/kernel/TableBase.h"

namespace threefold {

// A chapter and the bonuses of its opponents.
struct DataChapter : DataBase<DataChapter> {
    COLUMN(1, int, ChapterID);
    COLUMN(4, std::string, ChapterIcon);
    COLUMN(5, int, LevelCount);
    COLUMN(6, int, VictoryGem);  // per level
    COLUMN(7, int, FailGem);     // per level passed
    COLUMN(8, int, VictoryExp);
    COLUMN(9, int, FailExp);
    COLUMN(10, std::vector<AttrName>, AttrIDs);
    COLUMN(11, IntList, AttrVals);
    COLUMN(12, IntList, AttrRatios);
    COLUMN(13, IntList, TreasureIDs);
    COLUMN(14, IntList, TreasureStars);
    COLUMN(15, bool, IsGuide);  // the tutorial, which the chapter page leaves out
};
TABLE(TableChapter, DataChapter, int, MissingKey::Log);

// A level of a chapter.
struct DataLevel : DataBase<DataLevel> {
    COLUMN(1, int, LevelID);  // chapter * 1000 + level number
    COLUMN(3, std::string, LevelBg);
    COLUMN(4, SlotList, LevelMonsters);  // empty: generated from TableFormation
    COLUMN(5, int, Exp);
    COLUMN(6, int, Coin);
    COLUMN(7, threefold::LevelType, LevelType);
    COLUMN(8, bool, HasBless);
    COLUMN(9, IntList, RewardUnitWeights);        // entry i is unit level i + 1
    COLUMN(10, IntList, RewardEquipmentWeights);  // entry i is quality i + 2
};
TABLE(TableLevel, DataLevel, int, MissingKey::Log);

// The budget of generated chapter opponents, found by the level's position and not by key.
struct DataFormation : DataBase<DataFormation> {
    COLUMN(1, int, FormationID);
    COLUMN(3, int, BPTotal);
    COLUMN(4, int, MinUnitLv);
    COLUMN(5, int, MaxUnitLv);
    COLUMN(6, int, MinEquipmentLv);
    COLUMN(7, int, MaxEquipmentLv);
};
TABLE(TableFormation, DataFormation, int, MissingKey::Log);

// A level of the endless mode, found by position; rows 100 to 199 repeat.
struct DataEndless : DataBase<DataEndless> {
    COLUMN(1, int, LevelID);
    COLUMN(3, std::string, LevelBg);
    COLUMN(4, int, BPTotal);
    COLUMN(5, int, MinUnitLv);
    COLUMN(6, int, MaxUnitLv);
    COLUMN(7, int, MinEquipmentLv);
    COLUMN(8, int, MaxEquipmentLv);
    COLUMN(9, int, Exp);
    COLUMN(10, int, Coin);
    COLUMN(11, threefold::LevelType, LevelType);
    COLUMN(12, bool, HasBless);
    COLUMN(13, IntList, RewardUnitWeights);
    COLUMN(14, IntList, RewardEquipmentWeights);
    COLUMN(15, int, AttrAddition);
    COLUMN(16, IntList, TreasureIDs);
    COLUMN(17, IntList, TreasureStars);
};
TABLE(TableEndless, DataEndless, int, MissingKey::Log);

// The reward of one band of an endless ranking.
struct DataEndlessReward : DataBase<DataEndlessReward> {
    COLUMN(1, int, ID);  // 1xxxx daily, 2xxxx weekly
    COLUMN(3, int, Type);
    COLUMN(4, int, MinRanking);
    COLUMN(5, int, MaxRanking);
    COLUMN(6, IntList, Reward);  // pairs of item id and count
};
TABLE(TableEndlessReward, DataEndlessReward, int, MissingKey::Log);

}  // namespace threefold
