#pragma once

#include <vector>

#include "battle/BattleTypes.h"
#include "battle/unit/BaseDisplayAttr.h"
#include "engine/scene/Node.h"
#include "ui/battle/cells/UnitOpType.h"

namespace threefold {

class BattleUnit;
class Button;
class Image;
class Text;
class UnitAvatarItem;
class UnitEquipmentItem;
class UnitRace;
class UnitSkillItem;
struct DataUnitCard;

// A unit's large card: its figure, main attributes, equipment and skills, and one button.
class UnitInfo : public Component {
    COMPONENT(UnitInfo, Component, mImgCard, mTxtName, mTxtQuality, mTxtRange, mRace, mUAIAvatar, mCtnAttr,
              mGobEquipment, mCtnEquipment, mCtnSkill, mCtnOp, mBtnClick, mTxtBuyPrice, mTxtSellPrice, mGobPhysicalAtk,
              mGobMagicalAtk)

public:
    Delegate<void(int)> DelClick;  // With the unit id.

    // Follows the unit's attributes until the card shows another. `order` is that of the holder's canvas.
    void ShowUnit(int order, BattleUnit& unit);
    // Without a list of equipment the slots are hidden.
    void ShowUnit(int order, int unitID, BattleCamp camp, const BaseDisplayAttr& displayAttr, bool showCount,
                  const std::vector<int>* equipmentIDs = nullptr);
    void ShowOp(UnitOpType opType, int price);
    int UnitID() const { return mUnitID; }
    // What its skills take. A card beside taller ones is stretched to their height, so that the buttons of a row stand
    // on one line.
    float NaturalHeight() const;
    void SetHeight(float height);

protected:
    void Awake() override;

private:
    void RefreshAttr(const BaseDisplayAttr& displayAttr);
    void ShowEquipment(const std::vector<int>& equipmentIDs, BattleCamp camp);
    void ShowSkills();
    void OnClick() { DelClick(mUnitID); }
    void OnChangeEquipment(int slot, int bagIndex);

    Ref<Image> mImgCard;
    Ref<Text> mTxtName, mTxtQuality, mTxtRange;
    Ref<UnitRace> mRace;
    Ref<UnitAvatarItem> mUAIAvatar;
    Ref<Node> mCtnAttr;  // Holds four texts: health, attack, physical and magical defence.
    Ref<Node> mGobEquipment, mCtnEquipment, mCtnSkill, mCtnOp;
    Ref<Button> mBtnClick;
    Ref<Text> mTxtBuyPrice, mTxtSellPrice;
    Ref<Node> mGobPhysicalAtk, mGobMagicalAtk;

    std::vector<Ref<Text>> mAttrList;
    std::vector<Ref<UnitEquipmentItem>> mEquipmentList;
    std::vector<Ref<UnitSkillItem>> mSkillList;
    Ref<BattleUnit> mUnit;
    int mUnitID = 0;
    int mShownSkills = 0;
    const DataUnitCard* mDataUnitCard = nullptr;
};

}  // namespace threefold
