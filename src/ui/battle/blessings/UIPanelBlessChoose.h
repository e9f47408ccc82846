#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewBlessChoose : public UIViewBase {};

// Offers three blessings.
class UIPanelBlessChoose : public UIPanelPop<UIDataBase, UIViewBlessChoose> {
public:
    Delegate<void(int)> DelChooseBless;
};

}  // namespace threefold
