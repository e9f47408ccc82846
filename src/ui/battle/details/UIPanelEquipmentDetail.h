#pragma once

#include <vector>

#include "battle/BattleTypes.h"
#include "framework/services/UIPanelPop.h"
#include "ui/battle/cells/EquipmentOpType.h"

namespace threefold {

class AttrCell;
class Button;
class EquipmentDetailAffixList;
class EquipmentIcon;
class Text;
struct DataEquipment;

struct UIDataEquipmentDetail {
    int EquipmentID = 0;
    EquipmentOpType OpType = EquipmentOpType::None;
    BattleCamp MasterCamp = BattleCamp::Player;  // Only the player's equipment is awakened.
    int Price = 0;
};

class UIViewEquipmentDetail : public UIViewBase {
public:
    Ref<Button> Btn_Mask, Btn_Close, Btn_Click;
    Ref<Node> Rct_Bg, Ctn_Attr, Ctn_Op;
    Ref<Text> Txt_Name, Txt_Desc, Txt_BuyPrice, Txt_SellPrice;
    Ref<EquipmentIcon> EquipmentIcon_Icon;
    Ref<EquipmentDetailAffixList> EquipmentDetailAffixList_AffixPanel;

    void RegistView() override;
};

// Describes a piece of equipment. The operation on its button is left to whoever opened it.
class UIPanelEquipmentDetail : public UIPanelPop<UIDataEquipmentDetail, UIViewEquipmentDetail> {
public:
    Action DelClick;

    void OnInit() override;
    void OnOpen() override;

private:
    void ShowOp();
    // Gives the number of affixes shown.
    int SetAffixList(int equipmentID);
    void OnClick();

    const DataEquipment* mDataEquipment = nullptr;
    std::vector<Ref<AttrCell>> mAttrs;
};

}  // namespace threefold
