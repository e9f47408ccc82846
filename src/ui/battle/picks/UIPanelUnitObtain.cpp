/*
 * Shows a single unit, with the number of them in the current run, until OK is pressed. The unit
 * comes by id from the panel's data, and its avatar must follow the canvas's sorting order.
 */
#include "ui/battle/picks/UIPanelUnitObtain.h"

#include "battle/run/BattleData.h"
#include "engine/canvas/Button.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/cells/UnitAvatarItem.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelUnitObtain)

void UIViewUnitObtain::RegistView() {
    Bind(UnitAvatarItem_Unit, "Content/Bg/UnitAvatarItem@Unit");
    Bind(Btn_OK, "Content/Bg/Btn@OK");
}

void UIPanelUnitObtain::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_OK, {this, &UIPanelUnitObtain::PopOut});
}

void UIPanelUnitObtain::OnOpen() {
    UIPanelPop::OnOpen();
    // Filled at the end of the frame, so the sorting order is read after the opening has finished.
    AtEndOfFrame([this] {
        const int id = mUIData.UnitID;
        mUIView->UnitAvatarItem_Unit->Init(id, BattleData::Instance().GetCount(id), UICanvas()->SortingOrder());
    });
}

void UIPanelUnitObtain::OnRefreshSorting(int newOrder) {
    // Passes a later change of order on to the avatars under this panel.
    UnitAvatarItem::SortAllIn(*GetNode(), newOrder);
}

}  // namespace threefold
