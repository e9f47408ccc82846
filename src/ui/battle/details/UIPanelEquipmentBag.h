#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "ui/battle/cells/EquipmentOpType.h"

namespace threefold {

class EquipmentList;

struct UIDataEquipmentBag {
    EquipmentOpType OpType = EquipmentOpType::Equip;
};

class UIViewEquipmentBag : public DismissableView {
public:
    Ref<EquipmentList> EquipmentList_Main;

    void RegistView() override;
};

// Lets the player choose one piece of the equipment that no unit wears.
class UIPanelEquipmentBag : public DismissablePopup<UIDataEquipmentBag, UIViewEquipmentBag> {
public:
    Delegate<void(int)> DelChoose;  // With the index in the run's bag.

    void OnInit() override;
    void OnOpen() override;

private:
    void OnChoose(int index);
};

}  // namespace threefold
