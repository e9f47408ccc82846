#include "ui/battle/details/UIPanelEquipmentDetail.h"

#include "battle/bonus/AttrBonus.h"
#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/NodeSize.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "net/features/EquipmentAwakeManager.h"
#include "ui/battle/cells/AttrCells.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/EquipmentDetailAffixList.h"
#include "ui/battle/shop/SellPrice.h"

namespace threefold {

namespace {

constexpr float BASE_HEIGHT = 700;
constexpr float BUTTON_HEIGHT = 100;
constexpr float AFFIX_HEIGHT = 130;

}  // namespace

REGISTER_COMPONENT(UIPanelEquipmentDetail)

void UIViewEquipmentDetail::RegistView() {
    Bind(Btn_Mask, "Btn@Mask");
    Bind(Rct_Bg, "Content/Rct@Bg");
    Bind(Btn_Close, "Content/Rct@Bg/Btn@Close");
    Bind(Txt_Name, "Content/Rct@Bg/Txt@Name");
    Bind(EquipmentIcon_Icon, "Content/Rct@Bg/EquipmentIcon@Icon");
    Bind(Ctn_Attr, "Content/Rct@Bg/Ctn@Attr");
    Bind(Txt_Desc, "Content/Rct@Bg/DescBg/Txt@Desc");
    Bind(EquipmentDetailAffixList_AffixPanel, "Content/Rct@Bg/EquipmentDetailAffixList@AffixPanel");
    Bind(Btn_Click, "Content/Rct@Bg/Btn@Click");
    Bind(Ctn_Op, "Content/Rct@Bg/Btn@Click/Ctn@Op");
    Bind(Txt_BuyPrice, "Content/Rct@Bg/Btn@Click/Ctn@Op/Gob_Buy/Txt@BuyPrice");
    Bind(Txt_SellPrice, "Content/Rct@Bg/Btn@Click/Ctn@Op/Gob_Sell/Txt@SellPrice");
}

void UIPanelEquipmentDetail::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Mask, {this, &UIPanelEquipmentDetail::Dismiss});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelEquipmentDetail::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Click, {this, &UIPanelEquipmentDetail::OnClick});
    mAttrs = CommonUtils::GetChildListFirstLayer<AttrCell>(mUIView->Ctn_Attr);
}

void UIPanelEquipmentDetail::OnOpen() {
    UIPanelPop::OnOpen();
    const int id = mUIData.EquipmentID;
    mDataEquipment = TableEquipment::Instance().GetData(id);
    if (!mDataEquipment) return;

    LanguageExtension::SetText(mUIView->Txt_Name, Const::Name::GetEquipmentName(id));
    LanguageExtension::SetText(mUIView->Txt_Desc, Const::Name::GetEquipmentDesc(id));
    mUIView->EquipmentIcon_Icon->Show(id, mUIData.MasterCamp);
    ShowFirst(mAttrs, mDataEquipment->AttrIDs.size());
    ForEachAttrBonus(*mDataEquipment, [this](const AttrBonus& bonus) {
        if (bonus.Index < mAttrs.size()) mAttrs[bonus.Index]->SetBonus(bonus);
    });
    ShowOp();
    BQUtils::PlaySound(AudioClipType::SEEquipmentPanel);

    const float affixes = AFFIX_HEIGHT * static_cast<float>(SetAffixList(id));
    const float button = mUIData.OpType == EquipmentOpType::None ? 0 : BUTTON_HEIGHT;
    SetHeight(*mUIView->Rct_Bg, BASE_HEIGHT + affixes + button);
}

void UIPanelEquipmentDetail::ShowOp() {
    mUIView->Btn_Click->GetNode()->SetActive(mUIData.OpType != EquipmentOpType::None);
    ShowOnlyChild(mUIView->Ctn_Op, static_cast<int>(mUIData.OpType));
    mUIView->Txt_BuyPrice->SetText(std::to_string(mUIData.Price));
    mUIView->Txt_SellPrice->SetText(Format("+{0}", SellPriceOf(mDataEquipment->Price)));
}

int UIPanelEquipmentDetail::SetAffixList(int equipmentID) {
    const EquipmentAwakeData* record = mUIData.MasterCamp == BattleCamp::Player
                                           ? EquipmentAwakeManager::Instance().EquipmentAwakeDic().Find(equipmentID)
                                           : nullptr;
    EquipmentDetailAffixList& panel = *mUIView->EquipmentDetailAffixList_AffixPanel;
    panel.GetNode()->SetActive(record != nullptr);
    return record ? panel.SetData(record->CurAffixList, equipmentID) : 0;
}

void UIPanelEquipmentDetail::OnClick() {
    DelClick();
    PopOut();
}

}  // namespace threefold
