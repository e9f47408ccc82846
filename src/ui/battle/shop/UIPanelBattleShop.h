#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewBattleShop : public UIViewBase {};

// The shop of a shop level.
class UIPanelBattleShop : public UIPanelBase<UIDataBase, UIViewBattleShop> {
public:
    Action DelExit;
};

}  // namespace threefold
