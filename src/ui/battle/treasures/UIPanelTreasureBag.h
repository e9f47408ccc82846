#pragma once

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class TreasureList;

class UIViewTreasureBag : public DismissableView {
public:
    Ref<TreasureList> TreasureList_Main;

    void RegistView() override;
};

// Lets the player pick a treasure for an empty slot.
class UIPanelTreasureBag : public DismissablePopup<UIDataBase, UIViewTreasureBag> {
public:
    Delegate<void(int treasureID)> DelChoose;

    void OnInit() override;
    void OnOpen() override;

private:
    void OnChoose(int treasureID);
};

}  // namespace threefold
