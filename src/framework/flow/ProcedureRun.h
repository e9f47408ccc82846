#pragma once

#include "framework/flow/ProcedureBattle.h"

namespace threefold {

enum class BattleModeType;
class StoredRun;
struct EarnedPick;
struct ShownResult;

// What the chapter and the endless mode share: a run of levels that is kept on the server, with shops, blessings,
// a reward after each win and a revive after a loss.
class ProcedureRun : public ProcedureBattle {
protected:
    void OnUpdate(float deltaTime) override;
    void OnInitScene() override;
    void OnBackHome() override;
    void CheckPosibleUnitIDs() override;

    // The end of the level, once the coins have flown.
    virtual void DelayOver() = 0;
    virtual void RejectRevive() = 0;
    // The run on the device, beside which the pick is kept.
    virtual StoredRun& Stored() const = 0;
    // A level lost before a quit opens on its defeat again.
    bool HoldForPick(const Action& then) override;
    // Keeps the defeat with the run, so that a quit on it cannot skip the revive's advert, and offers the revive.
    void LoseLevel();
    virtual void OfferDefeat() = 0;
    void EarnBlessing() override;
    void OpenBlessing() override;
    void OpenShop() override;
    void OnLeaveShop() override;

    void LoadLevel(BattleModeType mode);
    void AddOpponentUnits();
    void CheckPopulationTip();
    // Analytics and tasks of a won level.
    void RecordWin();
    // Pays a won level's coins and experience, and leads to DelayOver.
    void PayLevel();
    // Draws the pick that the won level has earned and keeps it with the run, without saving: the call that moves
    // the run on must follow, so that one save holds both and no quit can lose the pick.
    void EarnPick();
    // The pick of a unit or a piece of equipment, whose closing enters the next level.
    void OfferReward();
    void ShowDefeat(int diamondReward);
    // Kept before a result's report goes out, until its answer pays it: a quit meanwhile leaves the next start to
    // learn whether the server settled it.
    static void KeepReport(ShownResult reported);
    static void DropReport();
    // As the server settled it; `settledRun` names the run whose settlement it is, 0 for none told.
    void ShowFinalReward(int diamonds, int recastStones, int settledRun);
    // The server's run stands elsewhere, or is over: the server's copy replaces the device's run, which follows it.
    void OnStartRefused(int levelID) override;
    // The server's copy has replaced the run after a refused start: the run goes on where it stands, or it is over.
    virtual void FollowServerRun(bool goesOn) = 0;
    // The player is told that the run goes on where the server's copy stands, or that the server knows none.
    void ShowOutOfStep(bool hasRun);

private:
    void DelayShowPopulationTip();
    void Revive();
    void OpenKeptPick(const EarnedPick& pick, const Action& closed);
    void ChooseUnit(int unitID);
    void ChooseEquipment(int equipmentID);
    void ChooseBlessing(int blessID);
    void KeepReroll(const std::vector<int>& offers, int changeTime);
    void KeepBlessingReroll(const std::vector<int>& offers, int changeTime);
    void KeepRestock(const std::vector<int>& goods, const std::vector<int>& soldSlots);
    void MarkSold(int slot);

    float mSaveDataCDTimer = 0;
};

}  // namespace threefold
