#pragma once

#include "framework/flow/ProcedureBattle.h"

namespace threefold {

struct DataEquipmentAwake;

// Plays the one battle, with a fixed army, that awakens an affix of a piece of equipment.
class ProcedureAwake : public ProcedureBattle {
protected:
    void OnEnter() override;
    void OnUpdate(float deltaTime) override;
    void OnInitScene() override;
    void BackHome() override;
    void OnBattleEnd() override;
    void OnBackHome() override;
    void CheckPosibleUnitIDs() override;

private:
    void CheckConnection();
    void DelayOver() { OnBackHome(); }

    float mCheckConnectionTimer = 0;
    const DataEquipmentAwake* mDataAwake = nullptr;
};

}  // namespace threefold
