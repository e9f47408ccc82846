#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewUnitUpgrade : public UIViewBase {};

// Offers the units that a merge can lead to.
class UIPanelUnitUpgrade : public UIPanelPop<UIDataBase, UIViewUnitUpgrade> {
public:
    void ForceClick(int index);
};

}  // namespace threefold
