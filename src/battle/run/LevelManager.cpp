/*
 * Resolves the run's level index into a full LevelConfig and puts that level's opponents on the
 * map. LoadData reads either the chapter tables or the endless table and replaces the current
 * config; Init then places the config's monsters and strengthens them, so LoadData has to come
 * first. Generated opponents are handed to the mode's own run store, and loading the same level
 * again takes them from there instead of drawing new ones. The remaining queries look up rows
 * directly and leave the current config alone.
 */
#include "battle/run/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "battle/BattleSettings.h"
#include "battle/GameUtils.h"
#include "battle/bonus/AttrBonus.h"
#include "battle/bonus/TreasureManager.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelGenerator.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/ChapterLevels.h"
#include "engine/core/Log.h"
#include "framework/kernel/BQGame.h"

namespace threefold {
namespace {

constexpr int MAX_INT = std::numeric_limits<int>::max();

// Index 23 gives 20, the first level of its group.
int GroupStart(int index) {
    return index - index % LevelManager::SPOTS_PER_GROUP;
}

// Calls `read` with the row at that index of the run, or with a null row of the chapter's kind.
template <class Read>
auto VisitRow(bool isEndless, const IntList& chapterLevels, std::int64_t index, Read read) {
    if (isEndless) return read(TableEndless::Instance()[LevelManager::GetRealEndlessIndex(static_cast<int>(index))]);
    // An index outside the chapter reads as a null row, which OnlyShopsBetween counts as no shop
    // and LevelBgAt turns into an empty string.
    return read(index >= 0 && index < std::ssize(chapterLevels) ? TableLevel::Instance().GetData(chapterLevels[index])
                                                                : nullptr);
}

// A saved run, or the server's, may be older than the tables.
int BoundLevelIndex(int levelCount) {
    BattleData& run = BattleData::Instance();
    // The count must be at least 1, or the clamp's bounds would cross; the chapter loader returns
    // early on an empty list. A saved index of 12 in a chapter of ten levels becomes 9.
    const int index = std::clamp(run.CurLevelIndex(), 0, levelCount - 1);
    if (index != run.CurLevelIndex()) {
        Log::Warning("Level index {0} is outside chapter {1}; playing index {2}.", run.CurLevelIndex(),
                     run.CurChapterID(), index);
        // The bounded index is written back, so that the run and the loaded level agree from here
        // on.
        run.SetCurLevelIndex(index);
    }
    return index;
}

template <class Row>
LevelConfig DescribeLevel(const Row& row) {
    LevelConfig config;
    config.LevelID = row.LevelID;
    config.LevelType = row.LevelType;
    config.HasBless = row.HasBless;
    config.LevelBg = row.LevelBg;
    config.Exp = row.Exp;
    config.Coin = row.Coin;
    config.RewardUnitWeights = row.RewardUnitWeights;
    config.RewardEquipmentWeights = row.RewardEquipmentWeights;
    return config;
}

template <class Row>
std::vector<LevelMonster> Generate(const Row& budget) {
    return LevelGenerator::Instance().GenerateLevel(budget.BPTotal, budget.MinUnitLv, budget.MaxUnitLv,
                                                    budget.MinEquipmentLv, budget.MaxEquipmentLv);
}

std::vector<LevelMonster> ChapterMonsters(const DataLevel& level, int levelIndex) {
    // Opponents fixed in the table win over generated ones and are not stored.
    if (!level.LevelMonsters.empty()) return level.LevelMonsters;
    BattleChapter& chapter = BattleChapter::Instance();
    if (!chapter.GetMonsters(level.LevelID)) {
        // The budget is found by the level's place in the chapter, while the store goes by level
        // ID. Without a budget row the level has no opponents, and nothing is stored.
        const DataFormation* formation = TableFormation::Instance()[levelIndex];
        if (!formation) return {};
        chapter.SetMonsters(level.LevelID, Generate(*formation));
    }
    return *chapter.GetMonsters(level.LevelID);
}

// Every level adds one step for each group of ten that has been begun.
int EndlessRatio(int levelIndex) {
    constexpr int GROUP = 10;
    const double groups = levelIndex / GROUP + 1;
    // The first term sums the completed groups, the second the levels of the current one. Index 12
    // is in group 2: 10 * 1 * 2 / 2 = 10 steps for the first ten levels, plus 2 * 3 = 6, makes 16.
    const double steps = GROUP * (groups - 1) * groups / 2 + groups * (levelIndex % GROUP + 1);
    const int factor = BQGame::GetSettings<BattleSettings>().EndlessAttrIncreaseFactor;
    // The product is formed as a double and capped before the cast, since a very high level would
    // overflow an int.
    return static_cast<int>(std::min<double>(factor * steps, MAX_INT));
}

}  // namespace

void LevelManager::LoadData(bool isEndless) {
    mCurConfig = isEndless ? LoadFromEndless() : LoadFromCommon();
}

LevelConfig LevelManager::LoadFromCommon() {
    const int chapterID = BattleData::Instance().CurChapterID();
    // The exchange records the new level set while comparing the old one, so the ID list is
    // rebuilt only when the set changes, not for each chapter that shares it.
    if (std::exchange(mMappedChapterID, LevelSetOf(chapterID)) != LevelSetOf(chapterID)) {
        mLevelIDList = LevelIDsOfChapter(TableLevel::Instance(), chapterID);
    }
    if (mLevelIDList.empty()) {
        Log::Error("Chapter {0} has no levels.", chapterID);
        return {};
    }
    const auto levelAt = [this](int index) { return TableLevel::Instance().GetData(mLevelIDList[index]); };
    const int levelCount = static_cast<int>(mLevelIDList.size());
    const int index = BoundLevelIndex(levelCount);

    LevelConfig config = DescribeLevel(*levelAt(index));
    config.TotalLevelCount = levelCount;
    // The last group may be short: index 23 of 26 levels gives the six spots 20 to 25.
    for (int spot = GroupStart(index); spot < std::min(GroupStart(index) + SPOTS_PER_GROUP, levelCount); ++spot) {
        config.CurSpots.push_back({levelAt(spot)->LevelType, levelAt(spot)->HasBless});
    }
    config.Monsters = ChapterMonsters(*levelAt(index), index);
    if (const DataChapter* chapter = TableChapter::Instance().GetData(chapterID)) {
        config.AttrIDs = chapter->AttrIDs;
        config.AttrVals = chapter->AttrVals;
        config.AttrRatios = chapter->AttrRatios;
        config.TreasureIDs = chapter->TreasureIDs;
        config.TreasureStars = chapter->TreasureStars;
    }
    return config;
}

LevelConfig LevelManager::LoadFromEndless() {
    const TableEndless& table = TableEndless::Instance();
    const int index = BoundLevelIndex(MAX_INT);
    // Past the loop's start the two indexes differ: the row index picks the table's content, while
    // the run's index keeps counting.
    const int rowIndex = GetRealEndlessIndex(index);
    const DataEndless* row = table[rowIndex];
    if (!row) {
        Log::Error("The endless mode has no levels.");
        return {};
    }

    LevelConfig config = DescribeLevel(*row);
    config.TotalLevelCount = MAX_INT;
    for (int spot = GroupStart(rowIndex); spot < GroupStart(rowIndex) + SPOTS_PER_GROUP; ++spot) {
        config.CurSpots.push_back({table[spot]->LevelType, table[spot]->HasBless});
    }
    BattleEndless& endless = BattleEndless::Instance();
    // The stored opponents' level is not compared here, so those of another level must have been
    // cleared before, as StartEndless does.
    if (endless.Monsters().empty()) endless.SetMonsters(index, Generate(*row));
    config.Monsters = endless.Monsters();
    config.AttrIDs = {AttrName::MaxHP, AttrName::PhysicalAttack, AttrName::MagicalAttack, AttrName::PhysicalDefense,
                      AttrName::MagicalDefense};
    // All five attributes get the same ratio. It comes from the run's index, so a repeated row
    // still grows harder with each round of the loop.
    config.AttrRatios.assign(config.AttrIDs.size(), EndlessRatio(index));
    config.TreasureIDs = row->TreasureIDs;
    config.TreasureStars = row->TreasureStars;
    return config;
}

int LevelManager::GetRealEndlessIndex(int index) {
    // Indexes before the loop's start map to themselves; the one just past the loop's last row
    // maps back to its start.
    return index < ENDLESS_LOOP_START ? index : (index - ENDLESS_LOOP_START) % ENDLESS_LOOP_COUNT + ENDLESS_LOOP_START;
}

bool LevelManager::OnlyShopsBetween(bool isEndless, int chapterID, int from, int to) {
    const IntList chapterLevels = isEndless ? IntList{} : LevelIDsOfChapter(TableLevel::Instance(), chapterID);
    const auto isShop = [&](std::int64_t index) {
        return VisitRow(isEndless, chapterLevels, index,
                        [](const auto* row) { return row && row->LevelType == LevelType::Shop; });
    };
    // Both ends are excluded: from 3 to 5 only index 4 is checked, and neighbours have nothing
    // between them, which counts as true. The 64-bit index keeps from + 1 from overflowing.
    for (std::int64_t index = std::int64_t{from} + 1; index < to; ++index)
        if (!isShop(index)) return false;
    return true;
}

std::string LevelManager::LevelBgAt(bool isEndless, int chapterID, int index) {
    const IntList chapterLevels = isEndless ? IntList{} : LevelIDsOfChapter(TableLevel::Instance(), chapterID);
    return VisitRow(isEndless, chapterLevels, index,
                    [](const auto* row) { return row ? row->LevelBg : std::string(); });
}

void LevelManager::Init(MapGrids* map, bool loadUnits) {
    if (!loadUnits) return;
    for (const LevelMonster& monster : mCurConfig.Monsters) {
        if (BattleUnit* unit = PlaceMonster(*map, monster)) ApplyAdditionToUnit(unit);
    }
}

BattleUnit* LevelManager::PlaceMonster(MapGrids& map, const LevelMonster& monster) {
    // The cell is checked before the unit is created, so a refused position leaves no unit behind.
    if (monster.MonsterID <= 0 || !map.CheckCellByNum(monster.MonsterPos, false)) return nullptr;
    BattleUnit* unit = BattleField::Instance().CreateBattleUnit(monster.MonsterID, BattleCamp::Opponent);
    if (!unit) return nullptr;
    unit->UnitEquipmentMgr().InitEquipments(monster.EquipmentIDs);
    map.FillCellByNum(monster.MonsterPos, unit, false);
    return unit;
}

void LevelManager::ApplyAdditionToUnit(BattleUnit* unit) const {
    BattleUnitAttr& attr = unit->UnitAttr();
    ForEachAttrBonus(mCurConfig, [&attr](const AttrBonus& bonus) {
        if (bonus.Value != 0) attr.ChangeBaseAttr(bonus.Name, bonus.Value);
        if (bonus.Ratio != 0) {
            // The ratio applies to the base that the flat value has just raised, so swapping the
            // two steps would change the result.
            attr.ChangeBaseAttr(bonus.Name, GameUtils::PercentOf(bonus.Ratio, attr.GetBaseAttr(bonus.Name)));
        }
    });
    for (std::size_t i = 0; i < mCurConfig.TreasureIDs.size(); ++i) {
        TreasureManager::AddTreasureSkill(unit, mCurConfig.TreasureIDs[i], EntryOrZero(mCurConfig.TreasureStars, i));
    }
}

}  // namespace threefold
