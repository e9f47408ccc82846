#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/AttrName.h"
#include "data/tables/GameEnums.h"
#include "framework/kernel/LevelMonster.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class BattleUnit;
class MapGrids;

// One spot of the level strip.
struct LevelSpotConfig {
    threefold::LevelType LevelType = threefold::LevelType::None;
    bool HasBless = false;
};

// Everything about the level that is being played.
struct LevelConfig {
    int TotalLevelCount = 0;                // The largest int in the endless mode.
    std::vector<LevelSpotConfig> CurSpots;  // The current group of ten levels.
    int LevelID = 0;
    threefold::LevelType LevelType = threefold::LevelType::None;
    bool HasBless = false;
    std::string LevelBg;
    int Exp = 0;
    int Coin = 0;
    std::vector<LevelMonster> Monsters;
    std::vector<int> RewardUnitWeights;
    std::vector<int> RewardEquipmentWeights;
    // The opponents' bonuses.
    std::vector<AttrName> AttrIDs;
    std::vector<int> AttrVals;
    std::vector<int> AttrRatios;
    std::vector<int> TreasureIDs;
    std::vector<int> TreasureStars;
};

// Describes the level at the run's position and places its opponents.
class LevelManager : public D_MonoSingleton<LevelManager> {
public:
    static constexpr int ENDLESS_LOOP_START = 100;
    static constexpr int ENDLESS_LOOP_COUNT = 100;
    static constexpr int SPOTS_PER_GROUP = 10;

    // A level index outside the chapter is logged and moved into it, in the run state too.
    void LoadData(bool isEndless);
    const LevelConfig& CurConfig() const { return mCurConfig; }
    void Init(MapGrids* map, bool loadUnits);
    static int GetRealEndlessIndex(int index);
    // True when every level of the run after `from` and before `to` is a shop.
    static bool OnlyShopsBetween(bool isEndless, int chapterID, int from, int to);
    // The background of the level at that index, empty for none.
    static std::string LevelBgAt(bool isEndless, int chapterID, int index);

    // Puts one opponent on its cell, without the level's bonus. Null when the entry is skipped.
    static BattleUnit* PlaceMonster(MapGrids& map, const LevelMonster& monster);

private:
    LevelConfig LoadFromCommon();
    static LevelConfig LoadFromEndless();
    void ApplyAdditionToUnit(BattleUnit* unit) const;

    LevelConfig mCurConfig;
    std::vector<int> mLevelIDList;
    std::optional<int> mMappedChapterID;
};

}  // namespace threefold
