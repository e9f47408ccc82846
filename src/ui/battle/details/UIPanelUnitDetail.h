#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class BattleUnit;

enum class UnitOpType { None = -1, Choose, Upgrade, Buy, Sell };

struct UIDataUnitDetail {
    Ref<BattleUnit> DisplayUnit;
    UnitOpType OpType = UnitOpType::None;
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
