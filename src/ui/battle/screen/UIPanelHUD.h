#pragma once

#include "engine/core/Color.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewHUD : public UIViewBase {};

// The bars and floating texts above the units.
class UIPanelHUD : public UIPanelBase<UIDataBase, UIViewHUD> {
public:
    void CreateHudJumpText(Node* owner, float hOffset, const std::string& text, const Color& color, bool isCritical,
                           int fontSize);
};

}  // namespace threefold
