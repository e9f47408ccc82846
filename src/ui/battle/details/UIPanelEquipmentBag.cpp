#include "ui/battle/details/UIPanelEquipmentBag.h"

#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/cells/EquipmentList.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEquipmentBag)

void UIViewEquipmentBag::RegistView() {
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(EquipmentList_Main, "Content/Bg/EquipmentList@Main");
}

void UIPanelEquipmentBag::OnInit() {
    OperationPopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BGMask, {this, &UIPanelEquipmentBag::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelEquipmentBag::PopOut});
    mUIView->EquipmentList_Main->DelChoose = {this, &UIPanelEquipmentBag::OnChoose};
}

void UIPanelEquipmentBag::OnOpen() {
    OperationPopup::OnOpen();
    mUIView->EquipmentList_Main->OpType = mUIData.OpType;
    mUIView->EquipmentList_Main->LoadData();
}

}  // namespace threefold
