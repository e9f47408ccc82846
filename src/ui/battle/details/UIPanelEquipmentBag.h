#pragma once

#include "ui/battle/cells/EquipmentOpType.h"
#include "ui/battle/details/OperationPopup.h"

namespace threefold {

class Button;
class EquipmentList;

struct UIDataEquipmentBag {
    EquipmentOpType OpType = EquipmentOpType::Equip;
};

class UIViewEquipmentBag : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;
    Ref<EquipmentList> EquipmentList_Main;

    void RegistView() override;
};

// Lets the player choose one piece of the equipment that no unit wears.
class UIPanelEquipmentBag : public UIPanelBase<UIDataEquipmentBag, UIViewEquipmentBag, OperationPopup> {
public:
    Delegate<void(int)> DelChoose;  // With the index in the run's bag.

    void OnInit() override;
    void OnOpen() override;

private:
    void OnChoose(int index) { OperateAndClose(DelChoose, index); }
};

}  // namespace threefold
