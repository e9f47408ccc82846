/*
 * Joins the hero list to the shared hero sheet and hands the chosen id to the opener. OnInit wires
 * the buttons and the list once, and OnOpen reloads the list for battle. Each hero the list
 * reports goes through OnChooseHero, which stores its row and shows it. The Choose button then
 * passes that row's id on.
 */
#include "ui/battle/heroes/UIPanelHeroChoose.h"

#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/heroes/HeroCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelHeroChoose)

void UIViewHeroChoose::RegistView() {
    UIViewHeroSheet::RegistView();
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(Btn_Choose, "Content/Bg/Btn@Choose");
    Bind(HeroList_Main, "Content/Bg/HeroList@Main");
}

void UIPanelHeroChoose::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BGMask, {this, &UIPanelHeroChoose::Dismiss});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelHeroChoose::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Choose, {this, &UIPanelHeroChoose::OnClickChoose});
    mUIView->HeroList_Main->DelChoose = {this, &UIPanelHeroChoose::OnChooseHero};
}

void UIPanelHeroChoose::OnOpen() {
    UIPanelPop::OnOpen();
    // Set before LoadData, so that the load already finds the flag.
    mUIView->HeroList_Main->ForBattle = true;
    mUIView->HeroList_Main->LoadData();
}

void UIPanelHeroChoose::OnChooseHero(int heroID) {
    mCurDataHero = TableHero::Instance().GetData(heroID);
    mUIView->ShowHero(*mCurDataHero);
}

void UIPanelHeroChoose::OnClickChoose() {
    // Null until the list has reported a hero; a press then leaves the popup open.
    if (!mCurDataHero) return;
    DelChoose(mCurDataHero->HeroID);
    PopOut();
}

}  // namespace threefold
