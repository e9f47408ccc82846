#include "ui/battle/cells/UnitInfo.h"

#include <algorithm>

#include "battle/bonus/AttrBonus.h"
#include "battle/field/BattleField.h"
#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/Const.h"
#include "data/tables/SkillTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/cells/UnitAvatarItem.h"
#include "ui/battle/cells/UnitInfoItems.h"
#include "ui/battle/cells/UnitRace.h"
#include "ui/battle/shop/SellPrice.h"

namespace threefold {

namespace {

constexpr float CARD_WIDTH = 480;
constexpr float BASE_HEIGHT = 680;
// Less than a skill's row and the spacing above it: the portrait gives up the rest, so that a row holds five lines of
// description at full size while the card keeps the height that the popups have room for.
constexpr float SKILL_HEIGHT = 260;
// Between the parts of the card's body, as its template sets it.
constexpr float BODY_SPACING = 10;

}  // namespace

REGISTER_COMPONENT(UnitInfo)

void UnitInfo::Awake() {
    mAttrList = CommonUtils::GetChildList<Text>(mCtnAttr);
    mEquipmentList = CommonUtils::GetChildList<UnitEquipmentItem>(mCtnEquipment);
    mSkillList = CommonUtils::GetChildList<UnitSkillItem>(mCtnSkill);
    UIUtils::BindBtn(mBtnClick, {this, &UnitInfo::OnClick});
    for (const auto& slot : mEquipmentList) slot->DelChangeEquipment = {this, &UnitInfo::OnChangeEquipment};
}

void UnitInfo::ShowUnit(int order, BattleUnit& unit) {
    ShowUnit(order, unit.UnitID, unit.Camp, unit.DisplayAttr, true, &unit.UnitEquipmentMgr().Equipments());
    mUnit = &unit;
    unit.DisplayAttr.DelAttrUpdate = {this, &UnitInfo::RefreshAttr};
}

void UnitInfo::ShowUnit(int order, int unitID, BattleCamp camp, const BaseDisplayAttr& displayAttr, bool showCount,
                        const std::vector<int>* equipmentIDs) {
    if (mUnit) mUnit->DisplayAttr.DelAttrUpdate = nullptr;
    mUnit = nullptr;
    mUnitID = unitID;
    mDataUnitCard = TableUnitCard::Instance().GetData(unitID);
    if (!mDataUnitCard) return;
    const int level = mDataUnitCard->Level;

    CellUtils::ShowCardFrame(mImgCard, "Card", level);
    LanguageExtension::SetText(mTxtName, Const::Name::GetUnitName(unitID));
    mTxtQuality->SetText(Const::Value::GetQualityName(level));
    for (const auto& text : {mTxtName, mTxtQuality}) text->SetColor(Const::Value::GetQualityColor(level));
    mRace->SetRace(mDataUnitCard->Race);

    mUAIAvatar->Init(unitID, BattleData::Instance().GetCount(unitID), order);
    mUAIAvatar->DisableCheck();
    mUAIAvatar->ShowCount(showCount && camp == BattleCamp::Player);
    RefreshAttr(displayAttr);
    mGobEquipment->SetActive(equipmentIDs != nullptr);
    if (equipmentIDs) ShowEquipment(*equipmentIDs, camp);
    ShowSkills();
}

void UnitInfo::RefreshAttr(const BaseDisplayAttr& displayAttr) {
    const int attack = displayAttr.IsPhysical ? displayAttr.PhysicalAttack : displayAttr.MagicalAttack;
    const int values[] = {displayAttr.CurHP, attack, displayAttr.PhysicalDef, displayAttr.MagicalDef};
    for (int i = 0; i < std::ssize(values); ++i) mAttrList.at(i)->SetText(std::to_string(values[i]));
    mTxtRange->SetText(std::to_string(displayAttr.AttackRange));
    mGobPhysicalAtk->SetActive(displayAttr.IsPhysical);
    mGobMagicalAtk->SetActive(!displayAttr.IsPhysical);
}

void UnitInfo::ShowEquipment(const std::vector<int>& equipmentIDs, BattleCamp camp) {
    const bool editable = camp == BattleCamp::Player && !BattleField::Instance().IsArmyLocked();
    for (int i = 0; i < std::ssize(mEquipmentList); ++i) {
        mEquipmentList[i]->InitItem(i, EntryOrZero(equipmentIDs, i), editable, camp);
    }
}

void UnitInfo::ShowSkills() {
    int shown = 0;
    for (const int skillID : mDataUnitCard->SkillIDs) {
        // Plain attacks and a skill's hidden helpers have no card.
        if (shown < std::ssize(mSkillList) && TableSkillCard::Instance().Find(skillID))
            mSkillList[shown++]->Init(skillID);
    }
    ShowFirst(mSkillList, shown);
    mShownSkills = shown;
    SetHeight(NaturalHeight());
}

float UnitInfo::NaturalHeight() const {
    return BASE_HEIGHT + SKILL_HEIGHT * static_cast<float>(mShownSkills);
}

void UnitInfo::SetHeight(float height) {
    GetNode()->SetSize({CARD_WIDTH, height});
    // The picture keeps the size that the card's own skills leave it; the spare room takes the body's spacing too.
    const float spare = height - NaturalHeight();
    if (const Ref<Node> room = GetNode()->Find("Body/Spare")) {
        room->SetActive(spare > BODY_SPACING);
        room->SetSize({0, std::max(0.f, spare - BODY_SPACING)});
    }
}

void UnitInfo::ShowOp(UnitOpType opType, int price) {
    mBtnClick->GetNode()->SetActive(opType != UnitOpType::None);
    ShowOnlyChild(mCtnOp, static_cast<int>(opType));
    mTxtBuyPrice->SetText(std::to_string(price));
    if (mDataUnitCard) mTxtSellPrice->SetText(Format("+{0}", SellPriceOf(mDataUnitCard->Price)));
}

void UnitInfo::OnChangeEquipment(int slot, int bagIndex) {
    if (!mUnit) return;
    BattleData& run = BattleData::Instance();
    EquipmentManager& worn = mUnit->UnitEquipmentMgr();
    // This goes to the end of the bag, so the index still names the chosen piece.
    if (const int oldID = worn.Equipments().at(slot); oldID > 0) run.AddEquipment(oldID);

    int newID = -1;
    if (bagIndex == UnitEquipmentItem::UNLOAD) {
        BQUtils::PlaySound(AudioClipType::SEUnloadEquipment);
    } else {
        newID = run.EquipmentList().at(bagIndex);
        run.RemoveEquipment(bagIndex);
        BQUtils::PlaySound(AudioClipType::SEWearEquipment);
    }
    worn.ChangeEquipment(slot, newID);
    for (const auto& item : mEquipmentList) item->RefreshIcon();
    PlayerArmyManager::Instance().Save();
}

}  // namespace threefold
