#pragma once

#include <map>
#include <vector>

#include "battle/run/BattleDPSData.h"
#include "battle/unit/RecordManager.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class BattleUnit;

// Ranks the player's units by the damage they dealt, the damage they took and the healing they gave.
class BattleDPSDetailsManager : public NormalSingleton<BattleDPSDetailsManager> {
public:
    Delegate<void(DPSType)> DelRecordAdd2Refresh;

    // Until the battle starts, the lists show the last try at this level or the level before it.
    void OnBattleEnter(BattleModeType mode, int id);
    void OnBattleStart();
    void OnBattleEnd();

    // A summon's numbers go to its master.
    void SetRecord(BattleUnit* unit, RecordType type, int value);

    // Row i and unit i belong together. There are no units for the rows of an earlier battle.
    const std::vector<BattleDPSDetailsData>& GetDPSDatasByType(DPSType type);
    const std::vector<Ref<BattleUnit>>& GetBattleUnitSortList(DPSType type);

private:
    void OnRecordAdd(RecordType recordType);
    void Rank(DPSType type);

    BattleDPSSaveData mBattleDPSSaveData;
    std::map<DPSType, std::vector<Ref<BattleUnit>>> mCurBattleUnitSortDic;
    BattleModeType mCurBattleMode = BattleModeType::Chapter;
    int mID = 0;
    bool mIsStart = false;
};

}  // namespace threefold
