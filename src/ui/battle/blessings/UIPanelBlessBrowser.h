#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class UIViewBlessBrowser : public UIViewBase {};

// Lists the blessings that the run holds.
class UIPanelBlessBrowser : public UIPanelPop<UIDataBase, UIViewBlessBrowser> {};

}  // namespace threefold
