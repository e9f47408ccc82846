/*
 * Drives the home screen's purchase buttons through IAPManager. Each Refresh asks for shop data
 * and updates the button in the callback, and each click asks for the popup's data and opens the
 * popup once it is there. Closing that popup refreshes the button again, so a purchase made in it
 * shows at once.
 */
#include "ui/home/main/ShopButtons.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "sdk/game/IAPManager.h"
#include "ui/home/shop/UIPanelFirstInvest.h"
#include "ui/home/shop/UIPanelMonthlyCard.h"
#include "ui/home/shop/UIPanelResourceShop.h"

namespace threefold {

REGISTER_COMPONENT(FuncBtnFirstInvest)
REGISTER_COMPONENT(FuncBtnMonthlyCard)
REGISTER_COMPONENT(FuncBtnResourceShop)

namespace {

bool IsIAPOn() {
    return BQGame::GetSettings<GameSettings>().IsIAPOn();
}

}  // namespace

// Defined here and not in the header, so only this file can instantiate it.
template <class Panel>
Delegate<void(const typename Panel::Data&)> FuncBtnShopBase::Opener() {
    return {this, [this](const typename Panel::Data& data) { RefreshOnClose(BQUtils::OpenPanel<Panel>(data)); }};
}

void FuncBtnShopBase::OnShow() {
    if (!IsIAPOn()) GetNode()->SetActive(false);
}

void FuncBtnFirstInvest::Refresh() {
    const auto show = [this] {
        int boughtCount = 0;
        // Refresh also follows an OnShow that has hidden the button, so IsIAPOn is asked again;
        // without it this line could bring the button back.
        GetNode()->SetActive(IsIAPOn() && IAPManager::Instance().IsCheckFirstInvest(boughtCount));
    };
    IAPManager::Instance().UpdateShopInfo({this, show});
}

void FuncBtnFirstInvest::ExecuteFunc() {
    IAPManager::Instance().GetFirstInvestData(Opener<UIPanelFirstInvest>());
}

void FuncBtnMonthlyCard::Refresh() {
    const auto show = [this] {
        const ShopInfo& shop = IAPManager::Instance().CurShopInfo();
        // With both cards running and only gold's reward taken, the dot stays for silver. A card
        // with 0 days does not count.
        mGobRD->SetActive((shop.GoldMonthlyCardDays > 0 && !shop.IsGoldMonthlyCardTodayGet) ||
                          (shop.SilverMonthlyCardDays > 0 && !shop.IsSilverMonthlyCardTodayGet));
    };
    IAPManager::Instance().UpdateShopInfo({this, show});
}

void FuncBtnMonthlyCard::ExecuteFunc() {
    IAPManager::Instance().GetMonthlyCardData(Opener<UIPanelMonthlyCard>());
}

void FuncBtnResourceShop::Refresh() {
    const auto show = [this](const UIDataResourceShop& shop) {
        mGobRD->SetActive(std::ranges::any_of(shop.ShopCellDatas, [](const ResourceShopCellData& good) {
            return good.MoneyType == IAPManager::MONEY_DAILY_FREE && !good.IsTodayFreeGet;
        }));
    };
    IAPManager::Instance().GetResourceShopData({this, show});
}

void FuncBtnResourceShop::ExecuteFunc() {
    IAPManager::Instance().GetResourceShopData(Opener<UIPanelResourceShop>());
}

}  // namespace threefold
