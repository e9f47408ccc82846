#include "battle/run/BattleAwake.h"

#include "data/tables/BonusTables.h"
#include "framework/kernel/DefineStorage.h"

namespace threefold {
namespace {

CardData ToCard(const LevelMonster& entry) {
    constexpr int ROW_LENGTH = 6;
    const int index = entry.MonsterPos - 1;
    return {.IsInBattle = index >= 0,
            .Coord = index >= 0 ? Vec2i{index % ROW_LENGTH, index / ROW_LENGTH} : OFF_GRID,
            .UnitID = entry.MonsterID,
            .Equipments = entry.EquipmentIDs};
}

}  // namespace

void BattleAwake::StartAwake(int equipmentID, int awakeID) {
    mEquipmentID = equipmentID;
    mAwakeID = awakeID;
    mIsBattleWin = false;
    mDataAwake = TableEquipmentAwake::Instance().GetData(awakeID);
    mLists = {};
    if (mDataAwake) {
        for (const LevelMonster& entry : mDataAwake->LevelUnits) mLists.CardList.push_back(ToCard(entry));
        mLists.EquipmentList = mDataAwake->EquipmentList;
    }
    ApplySource(BattleData::Instance());
    Save();
}

void BattleAwake::SetResult(bool isWin) {
    mIsBattleWin = isWin;
    Save();
}

void BattleAwake::ClearData() {
    if (mIsBattleWin && mAwakeID > 0) {
        mOwedEquipmentID = mEquipmentID;
        mOwedAwakeID = mAwakeID;
    }
    mEquipmentID = 0;
    mAwakeID = 0;
    SetResult(false);
}

void BattleAwake::PayUnlock(int awakeID) {
    if (mOwedAwakeID == 0 || mOwedAwakeID != awakeID) return;
    ForgetOwed();
}

void BattleAwake::ForgetOwed() {
    mOwedEquipmentID = mOwedAwakeID = 0;
    Save();
}

void BattleAwake::ApplySource(BattleData& data) {
    mLists.BlessList.clear();
    mLists.BlessedLevels.clear();
    data.SetSource(*this, mLists);
    data.PlayerAdditionOn = false;
    data.InitPopulation = mDataAwake ? mDataAwake->Population : 0;
    data.SetCurChapterID(mAwakeID);
    data.SetCurLevelIndex(0);
    data.SetCoin(0);
    data.SetExp(0);
    data.SetIsSpeedUp(false);
    data.SetJustRevive(false);
    data.SetHasNewPopulation(false);
    data.SetNotifyNewPopulation(false);
    data.SetHasNewEquipment(false);
}

DEFINE_STORAGE(BattleAwake)

}  // namespace threefold
