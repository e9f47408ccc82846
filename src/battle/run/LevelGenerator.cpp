/*
 * Turns a budget of battle power into the opponents of one level. GenerateLevel splits the budget,
 * BuyHalf and Buy spend each part on purchases that name only levels, and AddMonster then picks a
 * unit, a position and equipment for each purchase. The pools are filled from the tables once,
 * while the positions are dealt anew for each level and used up as units are added. The result
 * stays in the generator until the next call, and LoadLevel places it from there.
 */
#include "battle/run/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/RandomDraw.h"
#include "battle/bonus/EquipmentManager.h"
#include "battle/run/LevelManager.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/helpers/CommonUtils.h"

namespace threefold {
namespace {

// Its cost ratio is 0, so an empty slot fits whatever budget is left.
constexpr int NO_EQUIPMENT = 1;

bool IsMelee(const DataBattleUnitAttr& attr) {
    return attr.AtkRange < 2;
}

int TakeOne(std::vector<int>& list) {
    const int picked = RandomItem(list);
    // This erases by value, which removes a single entry only because the position lists hold no
    // duplicates.
    std::erase(list, picked);
    return picked;
}

int PickHighest(const std::vector<int>& list) {
    return list.back();
}

}  // namespace

std::string LevelGenerator::BPUnit::ToString() const {
    return Format("BPTotal:{0}; IsNear:{1}; UnitLevel:{2}; EquipmentLVs:{3}", BPTotal, IsNear, UnitLevel,
                  CommonUtils::ListToString(EquipmentLVs));
}

std::vector<LevelMonster> LevelGenerator::GenerateLevel(int bpTotal, int minUnitLevel, int maxUnitLevel,
                                                        int minEquipmentLevel, int maxEquipmentLevel) {
    // The clamping keeps each level within the cost arrays, which are indexed by level - 1. A
    // minimum above the maximum leaves an empty range, and then the random round buys nothing.
    const Bounds bounds{std::max(1, minUnitLevel), std::min(TOP_UNIT_LEVEL, maxUnitLevel),
                        std::max(NO_EQUIPMENT, minEquipmentLevel), std::min(TOP_EQUIPMENT_LEVEL, maxEquipmentLevel)};
    BuildPools();
    DealPositions();
    mMonsters.clear();

    // The floor of 1000 pays for at least one unit. A budget below 2000 goes to the near side
    // whole; 5000 gives 2500 to each side, and what the far side leaves over is not passed on.
    int budget = std::max(bpTotal, UnitCost(1));
    if (budget >= 2 * UnitCost(1)) {
        budget /= 2;
        for (const BPUnit& purchase : BuyHalf(budget, bounds, false)) AddMonster(purchase);
    }
    for (const BPUnit& purchase : BuyHalf(budget, bounds, true)) AddMonster(purchase);
    return mMonsters;
}

void LevelGenerator::LoadLevel(MapGrids* map) const {
    for (const LevelMonster& monster : mMonsters) LevelManager::PlaceMonster(*map, monster);
}

int LevelGenerator::UnitCost(int level) {
    return mBaseUnitBPs[level - 1];
}

int LevelGenerator::EquipmentCost(int level, int unitLevel) {
    // Equipment is priced by its wearer: level 2 on a level 2 unit costs 0.3 * 2500 = 750.
    return static_cast<int>(std::lrint(mBaseEquipmentBPRatios[level - 1] * UnitCost(unitLevel)));
}

void LevelGenerator::BuildPools() {
    // A second pass would append each ID again.
    if (std::exchange(mHasPools, true)) return;
    for (const DataUnitCard& card : TableUnitCard::Instance()) {
        if (card.Level <= 0) continue;
        const DataBattleUnitAttr* attr = TableBattleUnitAttr::Instance().GetData(card.UnitID);
        if (!attr) continue;
        // A level 1 card goes into both pools whatever its range, so it can serve either side's
        // cheapest purchase.
        if (card.Level == 1 || IsMelee(*attr)) mNearUnitIDDic[card.Level].push_back(card.UnitID);
        if (card.Level == 1 || !IsMelee(*attr)) mFarUnitIDDic[card.Level].push_back(card.UnitID);
    }
    for (const DataEquipment& row : TableEquipment::Instance()) {
        EquipmentPool& pool = row.EquipmentQuality == 2 ? mLv2EquipmentTypeDic : mLv3EquipmentTypeDic;
        pool[row.EquipmentType].push_back(row.EquipmentID);
    }
}

// Each list gets its own six positions and three random ones of the middle six. That makes 18 in
// all, as many as two sides of nine purchases can need, so TakePosition can't run out.
void LevelGenerator::DealPositions() {
    mRandomNearPosPickList = {1, 2, 3, 4, 5, 6};
    mRandomFarPosPickList = {13, 14, 15, 16, 17, 18};
    for (std::vector middle{7, 8, 9, 10, 11, 12}; !middle.empty();) {
        mRandomNearPosPickList.push_back(TakeOne(middle));
        mRandomFarPosPickList.push_back(TakeOne(middle));
    }
}

std::vector<LevelGenerator::BPUnit> LevelGenerator::BuyHalf(int budget, const Bounds& bounds, bool isNear) {
    std::vector<BPUnit> purchases;
    const auto buyUpTo = [&](int count, const Bounds& allowed, Chooser choose) {
        for (int i = 0; i < count; ++i) {
            std::optional<BPUnit> purchase = Buy(budget, allowed, choose);
            if (!purchase) return;
            purchase->IsNear = isNear;
            budget -= purchase->BPTotal;
            purchases.push_back(std::move(*purchase));
        }
    };
    // Both rounds draw on the same budget, and a round ends at the first purchase that fails. With
    // 8000 and bounds of 1 throughout, five units leave 3000; the next round buys a level 2 unit
    // for 2500, and the last 500 buys nothing.
    buyUpTo(RANDOM_COUNT, bounds, RandomItem<int>);
    // What is left goes on the best that it can buy, whatever the bounds.
    buyUpTo(MAX_COUNT - RANDOM_COUNT, {1, TOP_UNIT_LEVEL, NO_EQUIPMENT, TOP_EQUIPMENT_LEVEL}, PickHighest);
    Log::Info("{0} Left BP :{1}", isNear ? "Near" : "Far", budget);
    return purchases;
}

std::optional<LevelGenerator::BPUnit> LevelGenerator::Buy(int limit, const Bounds& bounds, Chooser choose) {
    std::vector<int> affordable;
    for (int level = bounds.mMinUnitLevel; level <= bounds.mMaxUnitLevel; ++level) {
        if (UnitCost(level) <= limit) affordable.push_back(level);
    }
    if (affordable.empty()) return std::nullopt;

    BPUnit purchase{.UnitLevel = choose(affordable)};
    purchase.BPTotal = UnitCost(purchase.UnitLevel);
    for (int slot = 0; slot < EquipmentManager::SLOT_COUNT; ++slot) {
        affordable.clear();
        for (int level = bounds.mMinEquipmentLevel; level <= bounds.mMaxEquipmentLevel; ++level) {
            // The total already holds the unit and the earlier slots, so a purchase never exceeds
            // the limit.
            if (purchase.BPTotal + EquipmentCost(level, purchase.UnitLevel) <= limit) affordable.push_back(level);
        }
        // When not even the minimum equipment level fits, the slot stays empty in spite of the
        // bounds.
        const int level = affordable.empty() ? NO_EQUIPMENT : choose(affordable);
        purchase.EquipmentLVs.push_back(level);
        purchase.BPTotal += EquipmentCost(level, purchase.UnitLevel);
    }
    return purchase;
}

void LevelGenerator::AddMonster(const BPUnit& purchase) {
    const std::vector<int>& unitIDs = (purchase.IsNear ? mNearUnitIDDic : mFarUnitIDDic)[purchase.UnitLevel];
    if (unitIDs.empty()) {
        Log::Error("The unit table has nothing for the purchase [{0}].", purchase.ToString());
        return;
    }
    LevelMonster monster{.MonsterID = RandomItem(unitIDs)};
    // The row exists, because BuildPools admits only units that have one.
    const DataBattleUnitAttr& attr = *TableBattleUnitAttr::Instance().GetData(monster.MonsterID);
    // The position follows the unit's own range, not the side that paid for it, since a level 1
    // unit may come from either pool.
    monster.MonsterPos = TakePosition(IsMelee(attr));
    for (const int level : purchase.EquipmentLVs) {
        if (level == NO_EQUIPMENT) continue;
        if (const std::vector<int> candidates = EquipmentCandidates(level, attr); !candidates.empty()) {
            monster.EquipmentIDs.push_back(RandomItem(candidates));
        } else {
            Log::Error("The equipment table has nothing of level {0} for unit {1}.", level, monster.MonsterID);
        }
    }
    mMonsters.push_back(std::move(monster));
}

int LevelGenerator::TakePosition(bool isMelee) {
    // Each kind prefers its own list and turns to the other one only when its own is used up.
    const bool isNear = isMelee ? !mRandomNearPosPickList.empty() : mRandomFarPosPickList.empty();
    return TakeOne(isNear ? mRandomNearPosPickList : mRandomFarPosPickList);
}

std::vector<int> LevelGenerator::EquipmentCandidates(int equipmentLevel, const DataBattleUnitAttr& attr) {
    EquipmentPool& pool = equipmentLevel == 2 ? mLv2EquipmentTypeDic : mLv3EquipmentTypeDic;
    std::vector<int> candidates;
    // Only melee units may also draw common equipment. The higher attack decides the weapon kind,
    // and equal attacks count as magical.
    if (IsMelee(attr)) candidates = pool[EquipmentType::Common];
    const std::vector<int>& weapons =
        pool[attr.PhysicalAttack > attr.MagicalAttack ? EquipmentType::Physical : EquipmentType::Magical];
    candidates.insert(candidates.end(), weapons.begin(), weapons.end());
    return candidates;
}

}  // namespace threefold
