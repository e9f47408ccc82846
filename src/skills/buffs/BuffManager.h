#pragma once

#include <memory>
#include <vector>

#include "data/tables/SkillEnums.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace threefold {

class BattleUnit;
class BuffLogicBase;
class SkillUnit;
struct DataBuffAttr;
struct DataSkillEffect;

// The live buffs of one unit, and the rules for a buff that comes again.
class BuffManager : public Object {
public:
    explicit BuffManager(BattleUnit& master) : mMaster(master) {}

    // The effect row gives the duration. The skill is null for a hero's buff.
    void AddBuff(int buffID, const DataSkillEffect& effect, SkillUnit* skill);
    int BuffCount(int buffID) const;
    bool HasBuffID(int buffID) const { return BuffCount(buffID) > 0; }
    // A type of None or below stands for every type above None.
    bool HasBuffType(BuffFirstType type) const;
    void RemoveBuffType(BuffFirstType type);
    void EndAllBuff();

private:
    // Shared, because ending a buff takes it off its list while it is still running.
    using Buffs = std::vector<std::shared_ptr<BuffLogicBase>>;

    void AddNewBuff(const DataBuffAttr& data, const DataSkillEffect& effect, SkillUnit* skill);
    void OnBuffEnd(BuffLogicBase* buff);
    Buffs AllBuffs() const;

    BattleUnit& mMaster;
    OrderedMap<int, Buffs> mBuffDic;  // By buff id, oldest first.
};

}  // namespace threefold
