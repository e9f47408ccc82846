/*
 * Shows one blessing on a large card, from the id and count that the popup was opened with. The
 * mask is bound to Dismiss and the OK button to PopOut, both once in OnInit.
 */
#include "ui/battle/blessings/UIPanelBlessDetail.h"

#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/blessings/BlessCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelBlessDetail)

void UIViewBlessDetail::RegistView() {
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(BlessItem_Bless, "Content/BlessItem@Bless");
    // This button lies inside the card, so its path changes with the name of the card's node.
    Bind(Btn_OK, "Content/BlessItem@Bless/Btn@OK");
}

void UIPanelBlessDetail::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BGMask, {this, &UIPanelBlessDetail::Dismiss});
    UIUtils::BindBtn(mUIView->Btn_OK, {this, &UIPanelBlessDetail::PopOut});
}

void UIPanelBlessDetail::OnOpen() {
    UIPanelPop::OnOpen();
    mUIView->BlessItem_Bless->Init(mUIData.BlessID, mUIData.Count);
}

}  // namespace threefold
