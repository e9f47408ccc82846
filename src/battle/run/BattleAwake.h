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
    // Ends the trial. A won one owes its unlock in the same save, so that no stop between the two loses the slot.
    void ClearData();
    // The unlock that a won trial has earned and the server has not answered yet (0 for none): the login sends it
    // again until an answer comes. The server opens a slot once, however often it hears of it.
    int UnlockOwedEquipmentID() const { return mOwedEquipmentID; }
    int UnlockOwedAwakeID() const { return mOwedAwakeID; }
    // The server has answered the unlock, a refusal too.
    void PayUnlock(int awakeID);
    // Another account owes nothing of this one's.
    void ForgetOwed();

    BattleModeType BattleType() const override { return BattleModeType::Awake; }
    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData&) override {}

private:
    int mEquipmentID = 0;
    int mAwakeID = 0;
    bool mIsBattleWin = false;
    int mOwedEquipmentID = 0;
    int mOwedAwakeID = 0;
    RunLists mLists;
    const DataEquipmentAwake* mDataAwake = nullptr;

    BOOST_DESCRIBE_CLASS(BattleAwake, (), (), (),
                         (mEquipmentID, mAwakeID, mIsBattleWin, mOwedEquipmentID, mOwedAwakeID))
};

}  // namespace threefold
