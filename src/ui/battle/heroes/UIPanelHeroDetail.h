#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

struct UIDataHeroDetail {
    int HeroID = 0;
};

class UIViewHeroDetail : public UIViewBase {};

// Describes one hero.
class UIPanelHeroDetail : public UIPanelPop<UIDataHeroDetail, UIViewHeroDetail> {};

}  // namespace threefold
