#include "skills/buffs/BuffManager.h"

#include <algorithm>

#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "skills/buffs/BuffLogic.h"

namespace threefold {
namespace {

bool IsOfType(const BuffLogicBase& buff, BuffFirstType type) {
    const BuffFirstType own = buff.Data().BuffFirstType;
    return type > BuffFirstType::None ? own == type : own > BuffFirstType::None;
}

}  // namespace

void BuffManager::AddBuff(int buffID, const DataSkillEffect& effect, SkillUnit* skill) {
    const DataBuffAttr* data = mMaster.IsAlive ? TableBuffAttr::Instance().GetData(buffID) : nullptr;
    if (!data) return;
    const Buffs live = mBuffDic.ValueOr(buffID);
    if (live.empty()) return AddNewBuff(*data, effect, skill);

    BuffLogicBase& oldest = *live.front();
    switch (data->BuffOverlapType) {
        case BuffOverlapType::AddTime:
            return oldest.AddTime(BuffLogicBase::DurationOf(effect));
        case BuffOverlapType::AddValue:
            return oldest.AddValue(BuffLogicBase::ValueOf(effect));
        case BuffOverlapType::AddBoth:
            oldest.AddTime(BuffLogicBase::DurationOf(effect));
            return oldest.AddValue(BuffLogicBase::ValueOf(effect));
        case BuffOverlapType::NumLimit:
            if (std::ssize(live) >= data->BuffOverlapLimit) oldest.EndBuff();
            for (const auto& buff : live) buff->ResetTime();
            break;
        case BuffOverlapType::Replace:
            oldest.EndBuff();
            break;
        default:
            break;
    }
    // Ending a buff can kill.
    if (mMaster.IsAlive) AddNewBuff(*data, effect, skill);
}

void BuffManager::AddNewBuff(const DataBuffAttr& data, const DataSkillEffect& effect, SkillUnit* skill) {
    const auto buff = std::make_shared<BuffLogicCommon>();
    buff->DelEnd = {this, &BuffManager::OnBuffEnd};
    buff->Init(data, effect, skill, mMaster);
    // Listed first, so that a death in its start ends it with the others.
    mBuffDic[data.BuffID].push_back(buff);
    buff->StartBuff();
}

void BuffManager::OnBuffEnd(BuffLogicBase* buff) {
    std::erase_if(mBuffDic[buff->Data().BuffID], [buff](const auto& live) { return live.get() == buff; });
}

int BuffManager::BuffCount(int buffID) const {
    const Buffs* live = mBuffDic.Find(buffID);
    return live ? static_cast<int>(live->size()) : 0;
}

bool BuffManager::HasBuffType(BuffFirstType type) const {
    return std::ranges::any_of(AllBuffs(), [type](const auto& buff) { return IsOfType(*buff, type); });
}

void BuffManager::RemoveBuffType(BuffFirstType type) {
    for (const auto& buff : AllBuffs()) {
        if (IsOfType(*buff, type)) buff->EndBuff();
    }
}

void BuffManager::EndAllBuff() {
    for (const auto& buff : AllBuffs()) buff->EndBuff();
}

BuffManager::Buffs BuffManager::AllBuffs() const {
    Buffs all;
    for (const auto& [buffID, live] : mBuffDic) all.insert(all.end(), live.begin(), live.end());
    return all;
}

}  // namespace threefold
