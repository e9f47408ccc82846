#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewHeroObtain : public UIViewBase {};

// Opens the chest of a hero draw.
class UIPanelHeroObtain : public UIPanelPop<UIDataBase, UIViewHeroObtain> {
public:
    void ForceOpenChest();
};

}  // namespace threefold
