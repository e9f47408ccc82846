#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class UnitAvatarItem;

struct UIDataUnitObtain {
    int UnitID = 0;
};

class UIViewUnitObtain : public UIViewBase {
public:
    Ref<UnitAvatarItem> UnitAvatarItem_Unit;
    Ref<Button> Btn_OK;

    void RegistView() override;
};

// Shows a unit that a blessing or a hero has just added to the army.
class UIPanelUnitObtain : public UIPanelPop<UIDataUnitObtain, UIViewUnitObtain> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnRefreshSorting(int newOrder) override;
};

}  // namespace threefold
