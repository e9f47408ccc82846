#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/tables/GameEnums.h"
#include "engine/core/OrderedMap.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class BattleUnit;
class BlessLogicBase;

// Groups the blessings into families and applies the ones that the run holds.
class BlessManager : public NormalSingleton<BlessManager> {
public:
    BlessManager();
    ~BlessManager();

    // Family id to its steps; empty until ReadBlessFamily.
    const OrderedMap<int, std::vector<int>>& BlessFamilyDic() const { return mBlessFamilyDic; }
    void ReadBlessFamily();

    void ApplyBlessAtOnce(int blessID);
    void ApplyBless(BlessEffectType effectType);
    void ApplyBlessToUnit(BattleUnit* unit, BlessEffectType effectType);
    int GetBlessVal(BlessType blessType);

    // While this is true a merge leaves the BeforeBattle blessings to the ApplyBless that follows every pick.
    bool IsApplyingAtOnce() const { return mIsApplyingAtOnce; }

private:
    template <class Visit>
    void ForEachHeld(Visit visit);
    BlessLogicBase* GetBlessLogic(BlessType type);

    OrderedMap<int, std::vector<int>> mBlessFamilyDic;
    std::map<BlessType, std::unique_ptr<BlessLogicBase>> mBlessLogicDic;
    bool mIsApplyingAtOnce = false;
};

}  // namespace threefold
