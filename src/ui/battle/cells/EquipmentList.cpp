/*
 * Lists equipment with a button to inspect a piece and one to act on it. The list sets a cell's
 * delegates before it fills the cell, and the cell reports back with its index, which stands for a
 * place in mEquipmentList. The cell's own button and the one in the detail popup both end in
 * OnChoose, so the owner hears of either through DelChoose.
 */
#include "ui/battle/cells/EquipmentList.h"

#include "battle/run/BattleData.h"
#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"
#include "ui/battle/shop/SellPrice.h"

namespace threefold {

REGISTER_COMPONENT(EquipmentCell)
REGISTER_COMPONENT(EquipmentList)

void EquipmentCell::Awake() {
    UIUtils::BindBtn(mBtnCheck, {this, &EquipmentCell::OnClickCheck});
    UIUtils::BindBtn(mBtnChoose, {this, &EquipmentCell::OnClickChoose});
}

void EquipmentCell::ConfigCell(int equipmentID, EquipmentOpType opType) {
    mEquipmentID = equipmentID;
    const DataEquipment* row = TableEquipment::Instance().GetData(equipmentID);
    if (!row) return;
    mIcon->Show(equipmentID);
    CellUtils::ShowCardFrame(mImgCard, "OfferCard", row->EquipmentQuality);
    mBtnChoose->GetNode()->SetActive(opType != EquipmentOpType::None);
    // None is -1, which is no child's index, while Equip is 0 and picks the first caption.
    ShowOnlyChild(mCtnOp, static_cast<int>(opType));
    mTxtSellPrice->SetText(Format("+{0}", SellPriceOf(row->Price)));
    if (mTxtName) LanguageExtension::SetText(mTxtName, Const::Name::GetEquipmentName(equipmentID));
}

void EquipmentList::LoadList(std::vector<int> equipmentIDs) {
    mEquipmentList = std::move(equipmentIDs);
    // Cleared before the load, which would otherwise replace the given list with the bag. Nothing
    // here sets it again, so later loads keep the given list too.
    mShowsBag = false;
    LoadData();
}

void EquipmentList::LoadData() {
    // A copy, so the cells' indices keep their meaning until the next load even if the bag
    // changes.
    if (mShowsBag) mEquipmentList = BattleData::Instance().EquipmentList();
    ListView::LoadData();
}

void EquipmentList::ConfigCell(EquipmentCell& cell) {
    cell.DelCheck = {this, &EquipmentList::OnCheck};
    cell.DelChoose = {this, &EquipmentList::OnChoose};
    cell.ConfigCell(mEquipmentList[cell.Index()], OpType);
}

void EquipmentList::OnCheck(int index) {
    mCurChooseIdx = index;
    const auto detail =
        BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = mEquipmentList[index], .OpType = OpType});
    detail->DelClick = {this, [this] { OnChoose(mCurChooseIdx); }};
}

}  // namespace threefold
