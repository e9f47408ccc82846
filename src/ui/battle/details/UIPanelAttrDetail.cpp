#include "ui/battle/details/UIPanelAttrDetail.h"

#include "battle/unit/BattleUnit.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/cells/AttrCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelAttrDetail)

void UIViewAttrDetail::RegistView() {
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(AttrList_Detail, "Content/Bg/AttrList@Detail");
}

void UIPanelAttrDetail::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BGMask, {this, &UIPanelAttrDetail::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelAttrDetail::PopOut});
}

void UIPanelAttrDetail::OnOpen() {
    UIPanelPop::OnOpen();
    Watch(mUIData.DisplayUnit);
    mUIView->AttrList_Detail->LoadUnitAttr(mUIData.DisplayUnit);
}

void UIPanelAttrDetail::OnClose() {
    Watch(nullptr);
    UIPanelPop::OnClose();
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
