/*
 * Fills the chest popup with fragment cells, one for each pair of hero id and count in the panel's
 * data. ObtainPopup supplies the flow, and this class the cells and the page to reload.
 */
#include "ui/battle/heroes/UIPanelHeroObtain.h"

#include "data/tables/BonusTables.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "ui/battle/heroes/HeroCells.h"
#include "ui/battle/heroes/UIPanelHero.h"
#include "ui/battle/summon/UIChest.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelHeroObtain)

void UIViewHeroObtain::RegistView() {
    UIViewObtain::RegistView();
    Bind(UIChest_Hero, "UIChest@Hero");
}

void UIPanelHeroObtain::OnInit() {
    ObtainPopup::OnInit();
    // Kept in child order, since FillResult uses one index for both the cell and its pair.
    mHeroFragments = CommonUtils::GetChildListFirstLayer<HeroFragment>(mUIView->Ctn_Treasure);
}

void UIPanelHeroObtain::FillResult(int index) {
    const auto [heroID, count] = mUIData.FragmentDic[index];
    // An id without a table row leaves its cell untouched.
    if (const DataHero* hero = TableHero::Instance().GetData(heroID)) mHeroFragments[index]->Init(*hero, count);
}

void UIPanelHeroObtain::ReloadPage() {
    BQUtils::GetPanel<UIPanelMain>()->GetSubPanel<UIPanelHero>()->LoadData();
}

}  // namespace threefold
