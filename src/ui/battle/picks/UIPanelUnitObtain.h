#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

struct UIDataUnitObtain {
    int UnitID = 0;
};

class UIViewUnitObtain : public UIViewBase {};

// Shows a unit that was granted.
class UIPanelUnitObtain : public UIPanelPop<UIDataUnitObtain, UIViewUnitObtain> {};

}  // namespace threefold
