/*
 * Shows one hero's table row on the shared sheet, looked up by the id in the panel's data at each
 * opening. The mask and the close button both pop the panel out.
 */
#include "ui/battle/heroes/UIPanelHeroDetail.h"

#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelHeroDetail)

void UIViewHeroDetail::RegistView() {
    UIViewHeroSheet::RegistView();
    Bind(Btn_BgMask, "Btn@BgMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
}

void UIPanelHeroDetail::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BgMask, {this, &UIPanelHeroDetail::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelHeroDetail::PopOut});
}

void UIPanelHeroDetail::OnOpen() {
    UIPanelPop::OnOpen();
    const DataHero* hero = TableHero::Instance().GetData(mUIData.HeroID);
    // The close waits for the end of the frame, because the panel is still being opened here.
    if (!hero) return AtEndOfFrame({this, &UIPanelHeroDetail::Close});
    mUIView->ShowHero(*hero);
}

}  // namespace threefold
