#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

enum class TreasureOpType { None = -1, Equip, Unload, Check };

struct UIDataTreasureDetail {
    int TreasureID = 0;
    int Star = -1;  // -1 for the owned one.
    TreasureOpType OpType = TreasureOpType::None;
};

class UIViewTreasureDetail : public UIViewBase {};

// Describes one treasure.
class UIPanelTreasureDetail : public UIPanelPop<UIDataTreasureDetail, UIViewTreasureDetail> {
public:
    void ForceEquip();
};

}  // namespace threefold
