/*
 * Starts, resumes and ends the chapter run, and keeps generated opponents by level id.
 * StartChapter makes the run BattleData's source whether it was cleared or resumed.
 */
#include "battle/run/BattleChapter.h"

#include "data/PlayerData.h"
#include "framework/kernel/DefineStorage.h"

namespace threefold {

void BattleChapter::StartChapter(int chapterID, bool force) {
    if (force || chapterID != CurChapterID) ClearData();
    CurChapterID = chapterID;
    ApplySource(BattleData::Instance());
}

void BattleChapter::FinishChapter() {
    PlayerData::Instance().UnlockChapter(CurChapterID);
    ClearData();
}

void BattleChapter::SetMonsters(int levelID, std::vector<LevelMonster> monsters) {
    mMonsterDic[levelID] = std::move(monsters);
    Save();
}

const std::vector<LevelMonster>* BattleChapter::GetMonsters(int levelID) const {
    // A lookup with find adds no empty entry to the stored map.
    const auto found = mMonsterDic.find(levelID);
    return found == mMonsterDic.end() ? nullptr : &found->second;
}

DEFINE_STORAGE(BattleChapter)

}  // namespace threefold
