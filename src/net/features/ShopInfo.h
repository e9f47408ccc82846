#pragma once

#include <cstdint>
#include <vector>

namespace threefold {

// What the server remembers of the purchases of one kind of goods.
struct ShopInfoOne {
    int ID = 0;
    int Count = 0;
    int64_t TimeBuy = 0;
};

// The account's state in the shop.
struct ShopInfo {
    uint32_t UID = 0;
    std::vector<ShopInfoOne> ShopInfoOneList{};
    int GoldMonthlyCardDays = 0;
    int SilverMonthlyCardDays = 0;
    bool IsGoldMonthlyCardTodayGet = false;
    bool IsSilverMonthlyCardTodayGet = false;
};

}  // namespace threefold
