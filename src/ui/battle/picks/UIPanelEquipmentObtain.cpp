/*
 * Shows the icon and name of one piece of equipment, taken by id from the panel's data. OnInit
 * binds the buttons once, while OnOpen fills in the piece at each opening. Nothing is granted
 * here: the popup only displays the id, and OK closes it.
 */
#include "ui/battle/picks/UIPanelEquipmentObtain.h"

#include "data/Const.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEquipmentObtain)

void UIViewEquipmentObtain::RegistView() {
    Bind(Btn_Check, "Content/Bg/Btn@Check");
    // The icon and the name lie inside the check button, so they are part of what it covers.
    Bind(EquipmentIcon_Icon, "Content/Bg/Btn@Check/EquipmentIcon@Icon");
    Bind(Txt_EquipmentName, "Content/Bg/Btn@Check/Txt@EquipmentName");
    Bind(Btn_OK, "Content/Bg/Btn@OK");
}

void UIPanelEquipmentObtain::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Check, {this, &UIPanelEquipmentObtain::OnClickCheck});
    UIUtils::BindBtn(mUIView->Btn_OK, {this, &UIPanelEquipmentObtain::PopOut});
}

void UIPanelEquipmentObtain::OnOpen() {
    UIPanelPop::OnOpen();
    const int id = mUIData.EquipmentID;
    LanguageExtension::SetText(mUIView->Txt_EquipmentName, Const::Name::GetEquipmentName(id));
    mUIView->EquipmentIcon_Icon->Show(id);
}

void UIPanelEquipmentObtain::OnClickCheck() {
    // Opens the details by the same id without closing this popup.
    BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = mUIData.EquipmentID});
}

}  // namespace threefold
