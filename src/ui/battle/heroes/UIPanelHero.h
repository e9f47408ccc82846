#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewHero : public UIViewBase {};

// The home screen's hero page.
class UIPanelHero : public UIPanelBase<UIDataBase, UIViewHero> {
public:
    void ForceClickOne();
    void ForceChooseHero(int heroID);
    void OnClickLevelUp();
};

}  // namespace threefold
