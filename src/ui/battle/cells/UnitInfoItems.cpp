#include "ui/battle/cells/UnitInfoItems.h"

#include "battle/field/BattleField.h"
#include "battle/run/BattleData.h"
#include "data/Const.h"
#include "data/tables/SkillTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/UIPanelEquipmentBag.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"

namespace threefold {

REGISTER_COMPONENT(UnitEquipmentItem)
REGISTER_COMPONENT(UnitSkillItem)

void UnitEquipmentItem::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, &UnitEquipmentItem::OnClick});
}

void UnitEquipmentItem::InitItem(int index, int equipmentID, bool editable, BattleCamp masterCamp) {
    mIndex = index;
    mEquipmentID = equipmentID;
    mEditable = editable;
    mMasterCamp = masterCamp;
    RefreshIcon();
}

void UnitEquipmentItem::RefreshIcon() {
    const bool canAdd = !HasEquipment() && mEditable && !BattleField::Instance().IsArmyLocked() &&
                        !BattleData::Instance().EquipmentList().empty();
    mGobAdd->SetActive(canAdd);
    mIcon->GetNode()->SetActive(HasEquipment());
    mBtnClick->SetInteractable(HasEquipment() || canAdd);
    if (HasEquipment()) mIcon->Show(mEquipmentID, mMasterCamp);
}

void UnitEquipmentItem::OnClick() {
    if (HasEquipment()) {
        const auto detail = BQUtils::OpenPanel<UIPanelEquipmentDetail>({
            .EquipmentID = mEquipmentID,
            .OpType = mEditable ? EquipmentOpType::Unload : EquipmentOpType::None,
            .MasterCamp = mMasterCamp,
        });
        detail->DelClick = {this, &UnitEquipmentItem::OnUnloadEquipment};
    } else if (mEditable) {
        const auto bag = BQUtils::OpenPanel<UIPanelEquipmentBag>({.OpType = EquipmentOpType::Equip});
        bag->DelChoose = {this, &UnitEquipmentItem::OnChooseEquipment};
    }
}

void UnitEquipmentItem::OnUnloadEquipment() {
    mEquipmentID = -1;
    RefreshIcon();
    DelChangeEquipment(mIndex, UNLOAD);
}

void UnitEquipmentItem::OnChooseEquipment(int bagIndex) {
    mEquipmentID = BattleData::Instance().EquipmentList().at(bagIndex);
    RefreshIcon();
    DelChangeEquipment(mIndex, bagIndex);
}

void UnitSkillItem::Init(int skillID) {
    const DataSkillCard* card = TableSkillCard::Instance().GetData(skillID);
    const DataSkillAttr* attr = TableSkillAttr::Instance().GetData(skillID);
    if (!card || !attr) return;
    BQUtils::LoadRes(mImgSkillIcon, card->SkillIcon);
    LanguageExtension::SetText(mTxtSkillName, Const::Name::GetSkillName(skillID));
    LanguageExtension::SetText(mTxtSkillDesc, Const::Name::GetSkillDesc(skillID));
    LanguageExtension::SetText(mTxtSkillType, Const::Name::GetSkillTypeName(attr->SkillType));
}

}  // namespace threefold
