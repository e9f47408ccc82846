#include "ui/battle/details/UIPanelAttrDetail.h"

#include "battle/unit/BattleUnit.h"
#include "engine/scene/ComponentClass.h"
#include "ui/battle/cells/AttrCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelAttrDetail)

void UIViewAttrDetail::RegistView() {
    DismissableView::RegistView();
    Bind(AttrList_Detail, "Content/Bg/AttrList@Detail");
}

void UIPanelAttrDetail::OnOpen() {
    DismissablePopup::OnOpen();
    Watch(mUIData.DisplayUnit);
    mUIView->AttrList_Detail->LoadUnitAttr(mUIData.DisplayUnit);
}

void UIPanelAttrDetail::OnClose() {
    Watch(nullptr);
    DismissablePopup::OnClose();
}

void UIPanelAttrDetail::Watch(BattleUnit* unit) {
    const Delegate<void(AttrName, int)> onChange{this, &UIPanelAttrDetail::OnAttrChange};
    if (mWatchedUnit) mWatchedUnit->UnitAttr().EvtAttrChange -= onChange;
    mWatchedUnit = unit;
    if (unit) unit->UnitAttr().EvtAttrChange += onChange;
}

void UIPanelAttrDetail::OnAttrChange(AttrName attr, int) {
    if (AttrList::IsListed(attr)) mUIView->AttrList_Detail->LoadUnitAttr(mWatchedUnit);
}

}  // namespace threefold
