#pragma once

#include "battle/BattleTypes.h"
#include "engine/scene/Node.h"

namespace threefold {

class Button;
class EquipmentIcon;
class Image;
class Text;

// One equipment slot of a unit's card: a filled one opens the piece's description, an empty one the bag.
class UnitEquipmentItem : public Component {
    COMPONENT(UnitEquipmentItem, Component, mBtnClick, mGobAdd, mIcon)

public:
    static constexpr int UNLOAD = -1;

    // With the slot's index and the index in the bag, or UNLOAD.
    Delegate<void(int, int)> DelChangeEquipment;

    void InitItem(int index, int equipmentID, bool editable, BattleCamp masterCamp);
    void RefreshIcon();

protected:
    void Awake() override;

private:
    bool HasEquipment() const { return mEquipmentID > 0; }
    void OnClick();
    void OnUnloadEquipment();
    void OnChooseEquipment(int bagIndex);

    Ref<Button> mBtnClick;
    Ref<Node> mGobAdd;
    Ref<EquipmentIcon> mIcon;
    int mIndex = 0;
    int mEquipmentID = 0;
    bool mEditable = false;
    BattleCamp mMasterCamp = BattleCamp::None;
};

// One skill on a unit's card.
class UnitSkillItem : public Component {
    COMPONENT(UnitSkillItem, Component, mImgSkillIcon, mTxtSkillName, mTxtSkillDesc, mTxtSkillType)

public:
    void Init(int skillID);

private:
    Ref<Image> mImgSkillIcon;
    Ref<Text> mTxtSkillName, mTxtSkillDesc, mTxtSkillType;
};

}  // namespace threefold
