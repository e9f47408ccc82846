#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewHints : public UIViewBase {};

// Shows one of the battle screen's hints at a time.
class UIPanelHints : public UIPanelBase<UIDataBase, UIViewHints> {
public:
    void ShowHints(int hintIndex);
    void HideHints(int hintIndex);
};

}  // namespace threefold
