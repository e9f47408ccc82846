#pragma once

#include "sdk/game/IAPManager.h"

namespace threefold {

struct MonthlyCardData {
    int ID = 0;
    MonthlyCardType CardType = MonthlyCardType::Silver;
    float Price = 0;
    int TimeDown = 0;  // days left; 0 without an active card
    bool IsTodayGet = false;
};

struct UIDataMonthlyCard {
    MonthlyCardData GoldMonthlyCardData{};
    MonthlyCardData SilverMonthlyCardData{};
};

}  // namespace threefold
