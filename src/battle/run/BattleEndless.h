#pragma once

#include <vector>

#include "battle/run/StoredRun.h"
#include "framework/kernel/LevelMonster.h"
#include "framework/kernel/StorageBase.h"

namespace threefold {

// The stored endless run, and the opponents of its current level.
class BattleEndless final : public StorageBase<BattleEndless>, public StoredRun {
public:
    static constexpr int ENDLESS_CHAPTER_ID = 1;

    BattleModeType BattleType() const override { return BattleModeType::Endless; }

    // The week end is the challenge's at the start; a run keeps the week that it started in.
    void StartEndless(bool force, int64_t weekEnd = 0);
    int64_t WeekEnd() const { return mWeekEnd; }

    int MonsterLevel() const { return mMonsterLevel; }
    const std::vector<LevelMonster>& Monsters() const { return mMonsters; }
    void SetMonsters(int levelIndex, std::vector<LevelMonster> monsters);
    void ClearMonsters() { SetMonsters(0, {}); }

private:
    void WriteSaveFile() override { Save(); }
    void ReadOlderForm(const Json& entry) override { ReadOlderRun(entry); }
    // Such a run takes the challenge's week as it is continued.
    void ForgetOwnRun() override { mWeekEnd = 0; }

    int mMonsterLevel = 0;
    std::vector<LevelMonster> mMonsters;
    int64_t mWeekEnd = 0;  // A save without one has none, and its reports name the challenge's week.

    BOOST_DESCRIBE_CLASS(BattleEndless, (StoredRun), (), (), (mMonsterLevel, mMonsters, mWeekEnd))
};

}  // namespace threefold
