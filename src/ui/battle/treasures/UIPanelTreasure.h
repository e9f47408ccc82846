#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewTreasure : public UIViewBase {};

// The home screen's treasure page.
class UIPanelTreasure : public UIPanelBase<UIDataBase, UIViewTreasure> {
public:
    void ForceClickOne();
    void ForceToPos(float yRatio);
    void ForceChooseTreasure(int treasureID);
};

}  // namespace threefold
