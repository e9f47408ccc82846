#pragma once

#include "framework/services/UIPanelPop.h"
#include "ui/battle/heroes/HeroSheet.h"

namespace threefold {

class Button;

struct UIDataHeroDetail {
    int HeroID = 0;
};

class UIViewHeroDetail : public UIViewHeroSheet {
public:
    Ref<Button> Btn_BgMask, Btn_Close;

    void RegistView() override;
};

// Describes one hero. For an id that the table lacks it closes again before it is seen.
class UIPanelHeroDetail : public UIPanelPop<UIDataHeroDetail, UIViewHeroDetail> {
public:
    void OnInit() override;
    void OnOpen() override;
};

}  // namespace threefold
