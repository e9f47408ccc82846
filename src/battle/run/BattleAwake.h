#pragma once

#include "battle/run/BattleData.h"
#include "framework/kernel/StorageBase.h"

namespace threefold {

struct DataEquipmentAwake;

// The one battle, with a fixed army, that unlocks an affix. Only its ids and its result are stored.
class BattleAwake final : public StorageBase<BattleAwake>, public IBattleSource {
public:
    int EquipmentID() const { return mEquipmentID; }
    int AwakeID() const { return mAwakeID; }  // 0 while no challenge is pending.
    bool IsBattleWin() const { return mIsBattleWin; }

    void StartAwake(int equipmentID, int awakeID);
    void SetResult(bool isWin);
    void ClearData();

    BattleModeType BattleType() const override { return BattleModeType::Awake; }
    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData&) override {}

private:
    int mEquipmentID = 0;
    int mAwakeID = 0;
    bool mIsBattleWin = false;
    RunLists mLists;
    const DataEquipmentAwake* mDataAwake = nullptr;

    BOOST_DESCRIBE_CLASS(BattleAwake, (), (), (), (mEquipmentID, mAwakeID, mIsBattleWin))
};

}  // namespace threefold
