#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

struct UIDataEquipmentObtain {
    int EquipmentID = 0;
};

class UIViewEquipmentObtain : public UIViewBase {};

// Shows a piece of equipment that was granted.
class UIPanelEquipmentObtain : public UIPanelPop<UIDataEquipmentObtain, UIViewEquipmentObtain> {};

}  // namespace threefold
