/*
 * Starts or continues the stored endless run and keeps the opponents drawn for its current level.
 */
#include "battle/run/BattleEndless.h"

#include "framework/kernel/DefineStorage.h"

namespace threefold {

void BattleEndless::StartEndless(bool force, int64_t weekEnd) {
    if (force) ClearData(RunEnd::NewEntry);
    if (force || mWeekEnd == 0) mWeekEnd = weekEnd;
    // Opponents drawn for another level are dropped, so that loading the level generates new ones.
    if (force || CurLevelIndex != mMonsterLevel) ClearMonsters();
    CurChapterID = ENDLESS_CHAPTER_ID;
    ApplySource(BattleData::Instance());
}

void BattleEndless::SetMonsters(int levelIndex, std::vector<LevelMonster> monsters) {
    mMonsterLevel = levelIndex;
    mMonsters = std::move(monsters);
    Save();
}

DEFINE_STORAGE(BattleEndless)

}  // namespace threefold
