#pragma once

#include "framework/flow/ProcedureBattle.h"

namespace threefold {

enum class BattleModeType;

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

    void LoadLevel(BattleModeType mode);
    void AddOpponentUnits();
    void CheckPopulationTip();
    // Analytics and tasks of a won level.
    void RecordWin();
    // Pays a won level's coins and experience, and leads to DelayOver.
    void PayLevel();
    // The pick of a unit or a piece of equipment, whose closing enters the next level.
    void OfferReward();
    void ShowDefeat(int diamondReward);
    void ShowFinalReward(int diamonds, int recastStones);

private:
    void DelayShowPopulationTip();
    void Revive();

    float mSaveDataCDTimer = 0;
};

}  // namespace threefold
