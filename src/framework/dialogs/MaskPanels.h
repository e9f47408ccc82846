#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

// Covers the game while an advert plays.
class UIPanelAdsMask : public UIPanelBase<UIDataBase, UIViewBase> {};

// Covers what lies beside the game on a screen wider than a phone's.
class UIPanelIPadMask : public UIPanelBase<UIDataBase, UIViewBase> {};

}  // namespace threefold
