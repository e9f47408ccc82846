#pragma once

#include <vector>

namespace threefold {

struct ResourceShopCellData {
    int ID = 0;
    int ItemID = 0;
    int RewardCount = 0;
    int Sort = 0;
    float Price = 0;
    int MoneyType = 0;
    bool IsTodayFreeGet = false;
};

struct UIDataResourceShop {
    std::vector<ResourceShopCellData> ShopCellDatas{};
};

}  // namespace threefold
