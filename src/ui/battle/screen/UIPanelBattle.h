#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class EquipmentOpList;
class ResBar;
class UnitOpList;

struct UIDataBattle {
    bool IsShowShop = false;
};

class UIViewBattle : public UIViewBase {};

// The battle screen.
class UIPanelBattle : public UIPanelBase<UIDataBattle, UIViewBattle> {
public:
    Action DelStart;
    Action DelHome;
    Action DelTimeOut;
    Action DelSpeedUp;

    void StartTimeCounting();
    void StopTimeCounting();
    void RefreshDmgAddition(int addition);
    void EnableOp(bool enable);
    void EnableBtnOp(bool enable);
    void EnableStartOp(bool enable);
    void ShowInBattle();
    void SetIsShop(bool isShop);
    void SetStartText(const std::string& key);
    void ShowTreasureCheck(bool show, bool popOutNow);
    void ShowLevelDisplay(bool show, int levelIndex);
    void RefreshPopulation(int current, int total);
    void RefreshBless();
    void OnClickStart();
    Ref<ResBar> CoinBar() const;
    UnitOpList* UnitOL() const;
    EquipmentOpList* EquipmentOL() const;
    void RefreshPopulationRD();
};

}  // namespace threefold
