#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewHUD : public UIViewBase {};

// The bars and floating texts above the units.
class UIPanelHUD : public UIPanelBase<UIDataBase, UIViewHUD> {};

}  // namespace threefold
