#pragma once

#include <map>

#include "data/tables/SkillEnums.h"
#include "skills/buffs/MarkBase.h"
#include "skills/core/KindCache.h"

namespace threefold {

// Counts the holders of each mark on one unit. A mark is present until its last holder lets go.
class MarkManager {
public:
    explicit MarkManager(BattleUnit& master) : mMaster(master) {}

    void AddMark(MarkType mark);
    void RemoveMark(MarkType mark);
    bool HasMark(MarkType mark) const { return mMarkRecordDic.contains(mark); }
    // Forgets the counts without running any exit logic.
    void Clear() { mMarkRecordDic.clear(); }

private:
    MarkBase* GetMarkLogic(MarkType mark);

    BattleUnit& mMaster;
    std::map<MarkType, int> mMarkRecordDic;
    KindCache<MarkBase, MarkType> mMarkLogicDic;
};

}  // namespace threefold
