#include "ui/battle/details/UIPanelEquipmentBag.h"

#include "engine/scene/ComponentClass.h"
#include "ui/battle/cells/EquipmentList.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEquipmentBag)

void UIViewEquipmentBag::RegistView() {
    DismissableView::RegistView();
    Bind(EquipmentList_Main, "Content/Bg/EquipmentList@Main");
}

void UIPanelEquipmentBag::OnInit() {
    DismissablePopup::OnInit();
    mUIView->EquipmentList_Main->DelChoose = {this, &UIPanelEquipmentBag::OnChoose};
}

void UIPanelEquipmentBag::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->EquipmentList_Main->OpType = mUIData.OpType;
    mUIView->EquipmentList_Main->LoadData();
}

void UIPanelEquipmentBag::OnChoose(int index) {
    DelChoose(index);
    PopOut();
}

}  // namespace threefold
