/*
 * Shows the player's units for one DPSType at a time, as a recycled list in a panel that slides in
 * and out. Init wires the buttons and subscribes to the manager's record event, and has to run
 * before SetData, which attaches the list and selects Damage. A change of tab reloads the list,
 * while a new record just refreshes the cells on show. A cell keeps its type and index and reads
 * the figures from the manager's rows again at each refresh.
 */
#include "ui/battle/screen/BattleDPSView.h"

#include <cstdint>

#include "battle/bonus/AttrBonus.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/Const.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/widgets/TabButton.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/UIPanelUnitDetail.h"

namespace threefold {
namespace {

const std::vector<BattleDPSDetailsData>& RowsOf(DPSType type) {
    return BattleDPSDetailsManager::Instance().GetDPSDatasByType(type);
}

Color BarColor(DPSType type) {
    switch (type) {
        case DPSType::Damage:
            return Color::FromBytes(0xED, 0xD8, 0x00);
        case DPSType::Tank:
            return Color::FromBytes(0x00, 0xDB, 0xEB);
        case DPSType::Therapy:
            return Color::FromBytes(0x55, 0xEB, 0x00);
    }
    return Color::White();
}

}  // namespace

REGISTER_COMPONENT(DPSCellView)
REGISTER_COMPONENT(BattleDPSView)

void DPSCellView::SetData(DPSType type, int index) {
    // Stored before the bounds check, because RefreshCellView and OnClickUnitDetail use them to
    // find the row again.
    mShowDPSType = type;
    mIndex = index;
    const auto& rows = RowsOf(type);
    // A cell whose row no longer exists keeps its last content.
    if (index >= std::ssize(rows)) return;
    const BattleDPSDetailsData& row = rows[index];
    if (const DataUnitCard* card = TableUnitCard::Instance().GetData(row.UnitID)) {
        BQUtils::LoadRes(Img_Quality, Const::Name::GetQualityBg(card->Level));
        BQUtils::LoadRes(Img_Icon, card->HeadIcon);
    }

    // The share is taken of the sum over all rows of this type. Values of 300, 100 and 100 give
    // the first row 0.6, shown as "60.00%" with the bar filled to 0.6. A sum of 0 gives a share of
    // 0, which avoids the division.
    std::int64_t sum = 0;
    for (const BattleDPSDetailsData& other : rows) sum += other.Value;
    const float share = sum == 0 ? 0 : static_cast<float>(row.Value) / static_cast<float>(sum);
    Tex_Ratio->SetText(share == 0 ? "0%" : Format("{0:0.00}%", share * 100));
    Tex_Value->SetText(CommonUtils::NumForShort(row.Value));
    Img_Bar->SetFillAmount(share);
    Img_Bar->SetColor(BarColor(type));
    SettEquipments(row.Equipments);
}

void DPSCellView::SettEquipments(const std::vector<int>& equipments) {
    // Runs over the icon slots and not over the ids, since a reused cell may still show icons of
    // another unit that have to be switched off.
    for (std::size_t i = 0; i < EquipmentIcons.size(); ++i) {
        const int id = EntryOrZero(equipments, i);
        EquipmentIcons[i]->GetNode()->SetActive(id > 0);
        if (id > 0) EquipmentIcons[i]->Show(id);
    }
}

void DPSCellView::OnClickUnitDetail() {
    // The rows of an earlier battle have no units, and a fallen unit leaves the field.
    const auto& units = BattleDPSDetailsManager::Instance().GetBattleUnitSortList(mShowDPSType);
    Ref<BattleUnit> unit = mIndex < std::ssize(units) ? units[mIndex] : nullptr;
    if (unit && unit->IsDestroyed()) unit = nullptr;

    // Built from the row's unit id, so the details can open without a living unit; DisplayUnit is
    // then null.
    auto detail = UIDataUnitDetail::ViewOf(RowsOf(mShowDPSType).at(mIndex).UnitID);
    detail.DisplayUnit = unit;
    detail.ShowAttrDetail = true;
    BQUtils::OpenPanel<UIPanelUnitDetail>(detail);
    UIUtils::HideHints(BattleHint::TAP_UNIT);
}

void BattleDPSView::Init() {
    isInitEnter = true;
    for (const auto& tab : DPSTypBtn) tab->DelClick = {this, &BattleDPSView::OnClickDPSTab};
    UIUtils::BindBtn(Rct_ShowBtn->GetComponent<Button>(), {this, &BattleDPSView::ShowDetailsAnim});
    UIUtils::BindBtn(Gob_PackUpBtn->GetComponent<Button>(), {this, &BattleDPSView::PackUpDetailsAnim});
    BattleDPSDetailsManager::Instance().DelRecordAdd2Refresh += {this, &BattleDPSView::OnRecordAdd2Refresh};
}

void BattleDPSView::SetData() {
    InfiniteScroller->SetDataSource(this);
    SetDPSTypeState(DPSType::Damage);
    // The exchange clears the flag as it reads it, so the panel is folded in by the first call
    // after Init alone.
    if (std::exchange(isInitEnter, false)) PackUpDetailsAnim();
}

void BattleDPSView::SetDPSTypeState(DPSType type) {
    mCurShowDPSType = type;
    // The enum value serves as the tab index, here and in OnClickDPSTab, so the order of DPSTypBtn
    // must follow DPSType.
    TabButton::SetOnlyOn(DPSTypBtn, static_cast<int>(type));
    RefreshDetails();
}

void BattleDPSView::RefreshDetails() {
    InfiniteScroller->ReloadData();
    mGobEmpty->SetActive(InfiniteScroller->NumberOfCells() == 0);
}

void BattleDPSView::OnRecordAdd2Refresh(DPSType type) {
    // Other types need no work here, as their rows are read when their tab is chosen.
    if (type == mCurShowDPSType) InfiniteScroller->RefreshActiveCellViews();
}

// The button and the panel take turns: one leaves, then the other comes.
void BattleDPSView::Fold(bool isOut) {
    const auto slide = [this](Node* rect, Vec2 to, bool isSecond) {
        // Ends a slide still under way, so that a quick change of direction does not leave two
        // tweens moving the same node.
        Tween::KillAll(rect);
        return Tween::AnchoredMove(rect, to, AnimTime).Ease(Ease::InOutExpo).Delay(isSecond ? AnimTime : 0);
    };
    // With an AnimTime of 0.25, folding out moves the button from 0 to 0.25 seconds and the panel
    // from 0.25 to 0.5; folding in swaps the two.
    slide(Rct_ShowBtn, isOut ? ShowBtnEndPos : ShowBtnStartPos, !isOut);
    slide(Rct_ShowPanel, isOut ? ShowPanelEndPos : ShowPanelStartPos, isOut).Then(this, [this, isOut] {
        Gob_PackUpBtn->SetActive(isOut);
    });
}

int BattleDPSView::GetNumberOfCells() {
    return static_cast<int>(RowsOf(mCurShowDPSType).size());
}

Ref<RecyclingCell> BattleDPSView::GetCellView(RecyclingList& list, int dataIndex) {
    const Ref<DPSCellView> cell = list.TakeCell(mTplCell);
    cell->GetNode()->SetName(Format("Cell {0}", dataIndex));
    cell->SetData(mCurShowDPSType, dataIndex);
    return cell;
}

}  // namespace threefold
