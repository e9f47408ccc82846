#pragma once

#include "battle/BattleTypes.h"
#include "framework/services/UIPanelPop.h"

namespace threefold {

enum class EquipmentOpType { None = -1, Equip, Unload, Buy, Sell, Choose };

struct UIDataEquipmentDetail {
    int EquipmentID = 0;
    EquipmentOpType OpType = EquipmentOpType::None;
    BattleCamp MasterCamp = BattleCamp::None;
    int Price = 0;
};

class UIViewEquipmentDetail : public UIViewBase {};

// Describes one piece of equipment.
class UIPanelEquipmentDetail : public UIPanelPop<UIDataEquipmentDetail, UIViewEquipmentDetail> {
public:
    Action DelClick;
};

}  // namespace threefold
