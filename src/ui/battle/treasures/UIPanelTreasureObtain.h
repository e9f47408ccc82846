#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewTreasureObtain : public UIViewBase {};

// Opens the chest of a treasure draw.
class UIPanelTreasureObtain : public UIPanelPop<UIDataBase, UIViewTreasureObtain> {
public:
    void ForceOpenChest();
};

}  // namespace threefold
