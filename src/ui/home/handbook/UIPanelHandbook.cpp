/*
 * Fills a two-tab popup from the game's tables: units grouped by level in folding lists, and
 * equipment split by type into three lists. OnInit finds the tab buttons and routes their clicks
 * to OnClickTab. Each opening restores the remembered tab and rebuilds both pages, whichever of
 * them is visible.
 */
#include "ui/home/handbook/UIPanelHandbook.h"

#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/widgets/TabButton.h"
#include "ui/battle/cells/EquipmentList.h"
#include "ui/home/handbook/FoldingList.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelHandbook)

namespace {

// These match the index that a tab reports when clicked, so the order of the tabs matters.
constexpr int UNIT_TAB = 0, EQUIPMENT_TAB = 1;
constexpr size_t VISIBLE_PIECES = 10;

void ListEquipment(EquipmentList& list, EquipmentType type) {
    std::vector<int> ids;
    for (const DataEquipment& piece : TableEquipment::Instance())
        if (piece.EquipmentType == type) ids.push_back(piece.EquipmentID);
    // The size has to be read before the vector is moved away. Ten pieces stay fixed, while eleven
    // can be scrolled.
    list.SetScrollEnabled(ids.size() > VISIBLE_PIECES);
    list.LoadList(std::move(ids));
}

}  // namespace

void UIViewHandbook::RegistView() {
    DismissableView::RegistView();
    Bind(Gob_Equipment, "Content/Bg/Gob@Equipment");
    Bind(EquipmentList_Physical, "Content/Bg/Gob@Equipment/Physical/EquipmentList@Physical");
    Bind(EquipmentList_Magical, "Content/Bg/Gob@Equipment/Magical/EquipmentList@Magical");
    Bind(EquipmentList_Common, "Content/Bg/Gob@Equipment/Common/EquipmentList@Common");
    Bind(Gob_Unit, "Content/Bg/Gob@Unit");
    Bind(Ctn_UnitList, "Content/Bg/Gob@Unit/UnitView/Viewport/Ctn@UnitList");
    Bind(Ctn_Tabs, "Content/Bg/Bottom/Ctn@Tabs");
}

void UIPanelHandbook::OnInit() {
    DismissablePopup::OnInit();
    mTabs = CommonUtils::GetChildListFirstLayer<TabButton>(mUIView->Ctn_Tabs);
    for (const auto& tab : mTabs) tab->DelClick = {this, &UIPanelHandbook::OnClickTab};
}

void UIPanelHandbook::OnOpen() {
    DismissablePopup::OnOpen();
    OnClickTab(mCurTabIdx);
    RefreshUnit();
    RefreshEquipment();
}

void UIPanelHandbook::OnClickTab(int index) {
    mCurTabIdx = index;
    TabButton::SetOnlyOn(mTabs, index);
    mUIView->Gob_Unit->SetActive(index == UNIT_TAB);
    mUIView->Gob_Equipment->SetActive(index == EQUIPMENT_TAB);
}

void UIPanelHandbook::RefreshUnit() {
    IDGroups unitsByLevel;
    // Cards of level 0 or below belong to no group and are not listed.
    for (const DataUnitCard& card : TableUnitCard::Instance())
        if (card.Level > 0) unitsByLevel[card.Level].push_back(card.UnitID);
    FoldingGroups& groups = *mUIView->Ctn_UnitList;
    groups.Load(unitsByLevel);
    // Comes after Load because Open looks through the lists just loaded. On the first opening
    // CurSort is 0, which matches no group here since their levels are above 0, so the first group
    // opens.
    groups.Open(groups.CurSort());
}

void UIPanelHandbook::RefreshEquipment() {
    ListEquipment(*mUIView->EquipmentList_Physical, EquipmentType::Physical);
    ListEquipment(*mUIView->EquipmentList_Magical, EquipmentType::Magical);
    ListEquipment(*mUIView->EquipmentList_Common, EquipmentType::Common);
}

}  // namespace threefold
