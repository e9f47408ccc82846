#pragma once

#include "battle/BattleTypes.h"
#include "battle/unit/BaseDisplayAttr.h"
#include "framework/services/UIPanelPop.h"

namespace threefold {

class BattleUnit;

enum class UnitOpType { None = -1, Choose, Upgrade, Buy, Sell };

struct UIDataUnitDetail {
    Ref<BattleUnit> DisplayUnit{};
    int UnitID = 0;
    BattleCamp UnitCamp = BattleCamp::None;
    BaseDisplayAttr DisplayAttr{};
    UnitOpType OpType = UnitOpType::None;
    bool ShowCount = true;
    int Price = 0;
    bool ShowAttrDetail = false;
};

class UIViewUnitDetail : public UIViewBase {};

// The popup that describes one unit.
class UIPanelUnitDetail : public UIPanelPop<UIDataUnitDetail, UIViewUnitDetail> {
public:
    Delegate<void(int)> DelChoose;

    void ForceClickUpgrade();
};

}  // namespace threefold
