#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class EquipmentIcon;
class Text;

struct UIDataEquipmentObtain {
    int EquipmentID = 0;
};

class UIViewEquipmentObtain : public UIViewBase {
public:
    Ref<Button> Btn_Check, Btn_OK;
    Ref<EquipmentIcon> EquipmentIcon_Icon;
    Ref<Text> Txt_EquipmentName;

    void RegistView() override;
};

// Shows a piece of equipment that a blessing or a hero has just put into the bag.
class UIPanelEquipmentObtain : public UIPanelPop<UIDataEquipmentObtain, UIViewEquipmentObtain> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickCheck();
};

}  // namespace threefold
