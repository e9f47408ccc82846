/*
 * Passes blessings to the logic object of their type. ForEachHeld joins the run's records in
 * BattleData with their table rows and logic, and the methods built on it differ in their filter
 * and in what they call. ApplyBlessAtOnce goes round that list and handles a single id.
 */
#include "battle/bonus/BlessManager.h"

#include <boost/scope_exit.hpp>

#include "battle/run/BattleData.h"
#include "data/tables/BonusTables.h"
#include "skills/blessings/BlessLogicBase.h"

namespace threefold {

BlessManager::BlessManager() = default;
// Defined here because the map's unique_ptr needs the complete BlessLogicBase to delete it.
BlessManager::~BlessManager() = default;

void BlessManager::ReadBlessFamily() {
    if (!mBlessFamilyDic.empty()) return;
    for (const DataBless& row : TableBless::Instance()) {
        if (row.FamilyID > 0) mBlessFamilyDic[row.FamilyID].push_back(row.BlessID);
    }
}

template <class Visit>
void BlessManager::ForEachHeld(Visit visit) {
    // Walks a copy, so a blessing that changes the run's list cannot invalidate the loop. One
    // added meanwhile is not visited in this pass.
    for (const BlessRecord& record : std::vector(BattleData::Instance().BlessList())) {
        const DataBless* row = TableBless::Instance().GetData(record.BlessID);
        if (BlessLogicBase* logic = row ? GetBlessLogic(row->BlessType) : nullptr) visit(*logic, *row, record.Count);
    }
}

void BlessManager::ApplyBlessAtOnce(int blessID) {
    const DataBless* row = TableBless::Instance().GetData(blessID);
    if (!row || row->EffectType != BlessEffectType::AtOnce) return;
    BlessLogicBase* logic = GetBlessLogic(row->BlessType);
    if (!logic) return;

    mIsApplyingAtOnce = true;
    // Clears the flag even if ApplyBless throws.
    BOOST_SCOPE_EXIT_ALL(this) {
        mIsApplyingAtOnce = false;
    };
    // Applies one copy, whatever count the run holds.
    logic->ApplyBless(*row, 1);
}

void BlessManager::ApplyBless(BlessEffectType effectType) {
    ForEachHeld([&](BlessLogicBase& logic, const DataBless& row, int count) {
        if (row.EffectType == effectType) logic.ApplyBless(row, count);
    });
}

void BlessManager::ApplyBlessToUnit(BattleUnit* unit, BlessEffectType effectType) {
    ForEachHeld([&](BlessLogicBase& logic, const DataBless& row, int count) {
        if (row.EffectType == effectType) logic.ApplyBlessToUnit(unit, row, count);
    });
}

int BlessManager::GetBlessVal(BlessType blessType) {
    int sum = 0;
    ForEachHeld([&](BlessLogicBase& logic, const DataBless& row, int count) {
        if (row.BlessType == blessType) sum += logic.GetBlessVal(row, count);
    });
    return sum;
}

BlessLogicBase* BlessManager::GetBlessLogic(BlessType type) {
    const auto [entry, isNew] = mBlessLogicDic.try_emplace(type);
    // Logic is created once for each type. A null result is stored as well, so callers check for
    // it.
    if (isNew) entry->second = BlessLogicBase::Create(type);
    return entry->second.get();
}

}  // namespace threefold
