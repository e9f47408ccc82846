/*
 * Reads the product ID and name from the mall table; an ID without a row reports nothing.
 */
#include "ui/home/shop/GoodsOffer.h"

#include "data/tables/EconomyTables.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

void LogGoodsShown(int goodsId) {
    if (const DataMall* goods = TableMall::Instance().GetData(goodsId))
        SDKManager::Instance().LogIAPBtnShow(goods->ProductID, goods->Name);
}

}  // namespace threefold
