#include "ui/battle/details/UIPanelUnitDetail.h"

#include <algorithm>

#include "battle/GameUtils.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/cells/UnitAvatarItem.h"
#include "ui/battle/cells/UnitInfo.h"
#include "ui/battle/details/UIPanelAttrDetail.h"
#include "ui/battle/picks/UIPanelUnitUpgrade.h"

namespace threefold {

namespace {

// The card is made to stand beside another; alone it is enlarged as far as its skills leave room.
constexpr float MAX_CARD_SCALE = 1.5f;
constexpr float MAX_CARD_HEIGHT = 1600;

}  // namespace

REGISTER_COMPONENT(UIPanelUnitDetail)

UIDataUnitDetail UIDataUnitDetail::ViewOf(int unitID, bool showCount) {
    return {.UnitID = unitID, .DisplayAttr = GameUtils::GetDisplayAttr(unitID), .ShowCount = showCount};
}

void UIViewUnitDetail::RegistView() {
    DismissableView::RegistView();
    Bind(UnitInfo_Display, "Content/UnitInfo@Display");
    Bind(Btn_Check, "Content/UnitInfo@Display/Btn@Check");
}

void UIPanelUnitDetail::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Check, {this, &UIPanelUnitDetail::OnClickCheck});
}

void UIPanelUnitDetail::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->UnitInfo_Display->GetNode()->SetActive(true);
    AtEndOfFrame({this, &UIPanelUnitDetail::ShowAvatar});
    if (mUIData.OpType == UnitOpType::Upgrade) {
        mUIView->UnitInfo_Display->DelClick = {this, [this](int) { OnClickUpgrade(); }};
    } else {
        mUIView->UnitInfo_Display->DelClick = {this, &UIPanelUnitDetail::OnChoose};
    }
    const Ref<BattleUnit>& unit = mUIData.DisplayUnit;
    mDataCard = TableUnitCard::Instance().GetData(unit ? unit->UnitID : mUIData.UnitID);
    mUIView->Btn_Check->GetNode()->SetActive(mUIData.ShowAttrDetail && unit);
    if (mDataCard) BQUtils::PlaySound(mDataCard->UnitClickSE);
    BQUtils::PlaySound(AudioClipType::SEUnitPanel);
}

void UIPanelUnitDetail::OnRefreshSorting(int newOrder) {
    UnitAvatarItem::SortAllIn(*GetNode(), newOrder);
}

void UIPanelUnitDetail::ShowAvatar() {
    UnitInfo& card = *mUIView->UnitInfo_Display;
    const int order = UICanvas()->SortingOrder();
    if (mUIData.DisplayUnit) {
        card.ShowUnit(order, *mUIData.DisplayUnit);
    } else {
        card.ShowUnit(order, mUIData.UnitID, mUIData.UnitCamp, mUIData.DisplayAttr, mUIData.ShowCount);
    }
    card.ShowOp(mUIData.OpType, mUIData.Price);
    card.GetNode()->SetLocalScale(std::min(MAX_CARD_SCALE, MAX_CARD_HEIGHT / card.GetNode()->Size().y));
}

void UIPanelUnitDetail::OnChoose(int unitID) {
    DelChoose(unitID);
    PopOut();
}

void UIPanelUnitDetail::OnClickUpgrade() {
    if (!mDataCard) return;
    const auto upgrade = BQUtils::OpenPanel<UIPanelUnitUpgrade>({.BaseLevel = mDataCard->Level});
    upgrade->DelChoose = {this, &UIPanelUnitDetail::OnChoose};
    // The offers differ in height, and this card would show through the dim beside the shorter one.
    const Ref<Node> card = mUIView->UnitInfo_Display->GetNode();
    card->SetActive(false);
    upgrade->DelClose += {this, [this, card] { card->SetActive(!IsPoppingOut()); }};
}

void UIPanelUnitDetail::OnClickCheck() {
    BQUtils::OpenPanel<UIPanelAttrDetail>({.DisplayUnit = mUIData.DisplayUnit});
}

}  // namespace threefold
