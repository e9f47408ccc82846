#pragma once

#include "engine/tween/Tween.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

class BattleDPSView;
class BlessList;
class Button;
class EquipmentOpList;
class Image;
class LevelDisplay;
class ResBar;
class StarShower;
class TabButton;
class Text;
class UnitOpList;

struct UIDataBattle {
    bool IsShowShop = false;
};

class UIViewBattle : public UIViewBase {
public:
    Ref<LevelDisplay> LevelDisplay_Level;
    Ref<Button> Btn_Check, Btn_Home, Btn_HeroHead;
    Ref<Image> Img_HeroIcon;
    Ref<StarShower> StarShower_Star;
    Ref<Node> Gob_HeroLock;
    Ref<BlessList> BlessList_Main;
    Ref<Node> Gob_LevelProgress;
    Ref<Image> Img_LevelProgress;
    Ref<Node> Gob_DmgAddition;
    Ref<Text> Txt_DmgAddition;
    Ref<Image> Img_Exp;
    Ref<Text> Txt_Exp, Txt_PlayerGrade, Txt_Population;
    Ref<Node> Gob_RDPopulation;
    Ref<ResBar> ResBar_Coin;
    Ref<Node> Rct_MoveUnit, Rct_MoveEquipment;
    Ref<BattleDPSView> BattleDPSView_DPSPanel;
    Ref<UnitOpList> UnitOpList_Main;
    Ref<EquipmentOpList> EquipmentOpList_Main;
    Ref<Button> Btn_Start;
    Ref<Text> Txt_Start;
    Ref<Node> Gob_InBattle;
    Ref<TabButton> TabButton_SpeedUp;
    Ref<Text> Txt_SpeedUpCount;
    Ref<Node> Gob_BtnOpMask;

    void RegistView() override;
};

// The screen of every level: the run's numbers above the board, the hands and the buttons below it. It keeps no state
// of the game; the battle procedure drives it.
class UIPanelBattle : public UIPanelBase<UIDataBattle, UIViewBattle> {
public:
    Action DelStart;
    Action DelHome;
    Action DelTimeOut;
    Action DelSpeedUp;  // Switched on during the fight.

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshSorting(int newOrder) override;

    UnitOpList* UnitOL() const;
    EquipmentOpList* EquipmentOL() const;
    Ref<ResBar> CoinBar() const;

    // Whether the hands can be dragged from, any button can be pressed, and the start button can.
    void EnableOp(bool enable);
    void EnableBtnOp(bool enable);
    void EnableStartOp(bool enable);
    void SetIsShop(bool isShop);
    void SetStartText(const std::string& key);
    void ShowInBattle();
    void ShowLevelDisplay(bool show, int levelIndex);
    void ShowTreasureCheck(bool show, bool popOutNow);
    void StartTimeCounting();
    void StopTimeCounting();

    void RefreshPopulation(int current, int total);
    void RefreshPopulationRD();
    // In percent; hidden at 0 or less.
    void RefreshDmgAddition(int addition);
    void RefreshBless();
    void RefreshExp(bool immediately);
    void RefreshSpeedUpBtn();

    void OnClickStart();

private:
    void RefreshHero();
    void RefreshExpWithAni();
    void OnClickHome() { DelHome(); }
    void OnClickHero();
    void OnClickCheck();
    void OnToggleSpeedUp(int tabIndex);

    Tween mTimer;
};

}  // namespace threefold
