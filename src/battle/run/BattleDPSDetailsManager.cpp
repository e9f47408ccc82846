#include "battle/run/BattleDPSDetailsManager.h"

#include <array>
#include <utility>

#include "battle/SmallSort.h"
#include "battle/field/BattleField.h"
#include "battle/unit/BattleUnit.h"

namespace threefold {
namespace {

constexpr std::array DPS_TYPES{DPSType::Damage, DPSType::Tank, DPSType::Therapy};

RecordType RecordTypeOf(DPSType type) {
    return static_cast<RecordType>(static_cast<int>(RecordType::Damage) + static_cast<int>(type));
}

}  // namespace

void BattleDPSDetailsManager::OnBattleEnter(BattleModeType mode, int id) {
    mCurBattleMode = mode;
    mID = id;
    mIsStart = false;
    mCurBattleUnitSortDic.clear();
    const BattleDPSSaveData& stored = BattleDPSData::Instance().GetBattleDPSData(mode);
    const bool carriesOver = stored.ID == id || (mode != BattleModeType::Awake && stored.ID == id - 1);
    mBattleDPSSaveData = carriesOver ? stored : BattleDPSSaveData{id, mode};
}

void BattleDPSDetailsManager::OnBattleStart() {
    mIsStart = true;
    mBattleDPSSaveData = {mID, mCurBattleMode};
    // Skills that summon as the battle starts have acted by now.
    BattleField::Units playerUnits = BattleField::Instance().PlayerUnits();
    std::erase_if(playerUnits, [](const BattleUnit* unit) { return unit->IsSummoned; });
    for (BattleUnit* unit : playerUnits) {
        unit->UnitRecordMgr().DelRecordAdd += {this, &BattleDPSDetailsManager::OnRecordAdd};
    }
    for (const DPSType type : DPS_TYPES) {
        mCurBattleUnitSortDic[type] = playerUnits;
        Rank(type);
    }
}

void BattleDPSDetailsManager::OnBattleEnd() {
    BattleDPSData& storage = BattleDPSData::Instance();
    if (std::exchange(mIsStart, false)) {
        // A piece of equipment may have been destroyed since a list was last ranked.
        for (const DPSType type : DPS_TYPES) Rank(type);
        storage.SetBattleDPSData(mCurBattleMode, mBattleDPSSaveData);
    } else if (BattleDPSSaveData stored = storage.GetBattleDPSData(mCurBattleMode); stored.ID == mID - 1) {
        // A shop has no fight, so it hands the statistics of the level before it on to the next.
        stored.ID = mID;
        storage.SetBattleDPSData(mCurBattleMode, std::move(stored));
    }
}

void BattleDPSDetailsManager::SetRecord(BattleUnit* unit, RecordType type, int value) {
    if (unit && unit->IsSummoned) unit = unit->Master;
    if (unit) unit->UnitRecordMgr().AddRecord(type, value);
}

const std::vector<BattleDPSDetailsData>& BattleDPSDetailsManager::GetDPSDatasByType(DPSType type) {
    return mBattleDPSSaveData.BattleDPSSDetailsDic[type];
}

const std::vector<Ref<BattleUnit>>& BattleDPSDetailsManager::GetBattleUnitSortList(DPSType type) {
    return mCurBattleUnitSortDic[type];
}

void BattleDPSDetailsManager::OnRecordAdd(RecordType recordType) {
    for (const DPSType type : DPS_TYPES) {
        // Once the next level has been entered, a last tick of poison must not empty the rows that it shows.
        if (RecordTypeOf(type) != recordType || mCurBattleUnitSortDic[type].empty()) continue;
        Rank(type);
        DelRecordAdd2Refresh(type);
    }
}

void BattleDPSDetailsManager::Rank(DPSType type) {
    const auto valueOf = [type](BattleUnit* unit) { return unit->UnitRecordMgr().GetRecord(RecordTypeOf(type)); };
    std::vector<Ref<BattleUnit>>& units = mCurBattleUnitSortDic[type];
    SmallSort(units, [&valueOf](BattleUnit* unit) { return -valueOf(unit); });

    // This runs at every hit, so the rows are overwritten in place.
    std::vector<BattleDPSDetailsData>& rows = mBattleDPSSaveData.BattleDPSSDetailsDic[type];
    rows.resize(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        rows[i].UnitID = units[i]->UnitID;
        rows[i].Value = valueOf(units[i]);
        rows[i].Equipments = units[i]->UnitEquipmentMgr().Equipments();
    }
}

}  // namespace threefold
