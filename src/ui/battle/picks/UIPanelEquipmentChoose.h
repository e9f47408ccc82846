#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewEquipmentChoose : public UIViewBase {};

// Offers three pieces of equipment after a won level.
class UIPanelEquipmentChoose : public UIPanelPop<UIDataBase, UIViewEquipmentChoose> {
public:
    Delegate<void(int)> DelChosen;
};

}  // namespace threefold
