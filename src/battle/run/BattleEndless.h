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

    void StartEndless(bool force);

    int MonsterLevel() const { return mMonsterLevel; }
    const std::vector<LevelMonster>& Monsters() const { return mMonsters; }
    void SetMonsters(int levelIndex, std::vector<LevelMonster> monsters);
    void ClearMonsters() { SetMonsters(0, {}); }

private:
    void WriteSaveFile() override { Save(); }

    int mMonsterLevel = 0;
    std::vector<LevelMonster> mMonsters;

    BOOST_DESCRIBE_CLASS(BattleEndless, (StoredRun), (), (), (mMonsterLevel, mMonsters))
};

}  // namespace threefold
