#pragma once

namespace threefold {

enum class BattleGoodsType { None = -1, Unit, Equipment, Coin, Exp };

// One good of the battle shop.
struct BattleGoodsItem {
    BattleGoodsType GoodsType = BattleGoodsType::None;
    int GoodsParam = 0;  // The unit's or the equipment's id, or the amount.
    int GoodsPrice = -1;
    bool IsADGet = false;  // For a video instead of the price.
    bool IsSoldOut = false;
};

}  // namespace threefold
