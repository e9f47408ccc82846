#pragma once

#include "ui/home/main/FuncBtnBase.h"

namespace threefold {

// Base of the entry buttons that lead to purchases, and hide where those are switched off.
class FuncBtnShopBase : public FuncBtnBase {
    COMPONENT(FuncBtnShopBase, FuncBtnBase)

protected:
    // A callback for the shop, which opens the popup with the data that it is given.
    template <class Panel>
    Delegate<void(const typename Panel::Data&)> Opener();

private:
    void OnShow() final;
};

// Opens the first-purchase offer, and goes once every offer is bought.
class FuncBtnFirstInvest : public FuncBtnShopBase {
    COMPONENT(FuncBtnFirstInvest, FuncBtnShopBase)

private:
    void Refresh() override;
    void ExecuteFunc() override;
};

// Opens the monthly cards, with a red dot while one of them has today's reward waiting.
class FuncBtnMonthlyCard : public FuncBtnShopBase {
    COMPONENT(FuncBtnMonthlyCard, FuncBtnShopBase)

private:
    void Refresh() override;
    void ExecuteFunc() override;
};

// Opens the shop, with a red dot until the free good of the day is taken.
class FuncBtnResourceShop : public FuncBtnShopBase {
    COMPONENT(FuncBtnResourceShop, FuncBtnShopBase)

private:
    void Refresh() override;
    void ExecuteFunc() override;
};

}  // namespace threefold
