#pragma once

#include <map>
#include <vector>

#include "battle/run/StoredRun.h"
#include "framework/kernel/LevelMonster.h"
#include "framework/kernel/StorageBase.h"

namespace threefold {

// The stored chapter run, and the opponents that were generated for chapter levels.
class BattleChapter final : public StorageBase<BattleChapter>, public StoredRun {
public:
    BattleModeType BattleType() const override { return BattleModeType::Chapter; }

    // Resumes the stored run when it is of this chapter and not forced; otherwise starts afresh.
    void StartChapter(int chapterID, bool force = false);
    void FinishChapter();

    void SetMonsters(int levelID, std::vector<LevelMonster> monsters);
    // Null for a level that was never generated.
    const std::vector<LevelMonster>* GetMonsters(int levelID) const;

private:
    void WriteSaveFile() override { Save(); }
    void ReadOlderForm(const Json& entry) override { ReadOlderRun(entry); }

    // Outlives the runs, so that a level always has the same opponents.
    std::map<int, std::vector<LevelMonster>> mMonsterDic;

    BOOST_DESCRIBE_CLASS(BattleChapter, (StoredRun), (), (), (mMonsterDic))
};

}  // namespace threefold
