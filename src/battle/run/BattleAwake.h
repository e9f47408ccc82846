#pragma once

#include "battle/run/BattleData.h"
#include "battle/run/RunSync.h"
#include "framework/kernel/StorageBase.h"

namespace threefold {

struct DataEquipmentAwake;

// The one battle, with a fixed army, that unlocks an affix. Only its ids, its result and what the trials won owe the
// server are stored.
class BattleAwake final : public StorageBase<BattleAwake>, public IBattleSource {
public:
    int EquipmentID() const { return mEquipmentID; }
    int AwakeID() const { return mAwakeID; }  // 0 while no challenge is pending.
    bool IsBattleWin() const { return mIsBattleWin; }

    void StartAwake(int equipmentID, int awakeID);
    void SetResult(bool isWin);
    // Ends the trial. A won one owes its unlock in the same save, so that no stop between the two loses the slot.
    void ClearData();
    // What the trials won owe the server and it has not answered yet, in the order won (see RunSync::OnTrialWon): the
    // login sends it again until the answers come. The server opens a slot once, however often it hears of it.
    const std::vector<OwedStep>& Owed() const { return mSync.Owed; }
    std::vector<OwedStep> ToSend() const { return mSync.ToSend({}); }
    bool OwesUnlock(int awakeID) const { return mSync.OwesUnlock(awakeID); }
    // Owes the start of the trial in play, in the save that begins its fight, so that the slot of a trial won opens
    // whatever became of the start before the win.
    OwedStep OweStart();
    // Owes a change of the trial's coins, in its order with the rest, saved at once.
    const OwedStep& OweCoin(bool isGain, int coins, int reason);
    // Owes the unlock of a slot that the page asks for though no trial won here owes it, unless it is owed already.
    void OweUnlock(int equipmentID, int awakeID);
    // The server has answered that step, a refusal too.
    void PayOwed(const OwedStep& step);
    // Another account owes nothing of this one's.
    void ForgetOwed();

    BattleModeType BattleType() const override { return BattleModeType::Awake; }
    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData&) override {}

protected:
    // An older save kept one unlock owed in fields of its own, which its login sent behind the trial's start.
    void ReadOlderForm(const Json& entry) override;

private:
    int mEquipmentID = 0;
    int mAwakeID = 0;
    bool mIsBattleWin = false;
    // Only its list of what is owed: a trial is no run.
    RunSync mSync;
    RunLists mLists;
    const DataEquipmentAwake* mDataAwake = nullptr;

    BOOST_DESCRIBE_CLASS(BattleAwake, (), (), (), (mEquipmentID, mAwakeID, mIsBattleWin, mSync))
};

}  // namespace threefold
