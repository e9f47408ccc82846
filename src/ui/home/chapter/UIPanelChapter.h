#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewChapter : public UIViewBase {};

// The home screen's chapter page.
class UIPanelChapter : public UIPanelBase<UIDataBase, UIViewChapter> {
public:
    // Each with the chapter id.
    Delegate<void(int)> DelStart;
    Delegate<void(int)> DelContinue;
    Delegate<void(int)> DelRestart;
};

}  // namespace threefold
