#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewUnitChoose : public UIViewBase {};

// Offers three units after a won level.
class UIPanelUnitChoose : public UIPanelPop<UIDataBase, UIViewUnitChoose> {
public:
    Delegate<void(int)> DelChosen;

    void ForceClick(int slot);
};

}  // namespace threefold
