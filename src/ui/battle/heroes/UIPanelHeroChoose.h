#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewHeroChoose : public UIViewBase {};

// Lets the player pick the hero for a run.
class UIPanelHeroChoose : public UIPanelPop<UIDataBase, UIViewHeroChoose> {
public:
    Delegate<void(int)> DelChoose;
};

}  // namespace threefold
