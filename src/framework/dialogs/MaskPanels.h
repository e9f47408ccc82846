#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

struct UIDataAdsMask {};
class UIViewAdsMask : public UIViewBase {};

// Covers the game while an advert plays.
class UIPanelAdsMask : public UIPanelBase<UIDataAdsMask, UIViewAdsMask> {};

struct UIDataIPadMask {};
class UIViewIPadMask : public UIViewBase {};

// Covers what lies beside the game on a screen wider than a phone's.
class UIPanelIPadMask : public UIPanelBase<UIDataIPadMask, UIViewIPadMask> {};

}  // namespace threefold
