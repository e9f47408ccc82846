#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class TreasureList;

class UIViewTreasureBag : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;
    Ref<TreasureList> TreasureList_Main;

    void RegistView() override;
};

// Lets the player pick a treasure for an empty slot.
class UIPanelTreasureBag : public UIPanelPop<UIDataBase, UIViewTreasureBag> {
public:
    Delegate<void(int treasureID)> DelChoose;

    void OnInit() override;
    void OnOpen() override;

private:
    void OnChoose(int treasureID);
};

}  // namespace threefold
