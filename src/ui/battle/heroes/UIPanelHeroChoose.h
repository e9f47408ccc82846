/*
 * Declares a hero sheet with a list and a Choose button, and the popup that remembers the shown
 * row and reports its id through a delegate.
 */
#pragma once

#include "framework/services/UIPanelPop.h"
#include "ui/battle/heroes/HeroSheet.h"

namespace threefold {

class Button;
class HeroList;

class UIViewHeroChoose : public UIViewHeroSheet {
public:
    Ref<Button> Btn_BGMask, Btn_Close, Btn_Choose;
    Ref<HeroList> HeroList_Main;

    void RegistView() override;
};

// Lets the player pick the hero for a run.
class UIPanelHeroChoose : public UIPanelPop<UIDataBase, UIViewHeroChoose> {
public:
    // Called just before the popup closes, and only by the Choose button.
    Delegate<void(int heroID)> DelChoose;

    void OnInit() override;
    void OnOpen() override;

private:
    void OnChooseHero(int heroID);
    void OnClickChoose();

    const DataHero* mCurDataHero = nullptr;
};

}  // namespace threefold
