#pragma once

#include "framework/widgets/ListView.h"
#include "ui/battle/shop/BattleGoodsItem.h"

namespace threefold {

class Button;
class Canvas;
class EquipmentIcon;
class Text;
class UnitAvatarItem;

// A picture of coins or experience with its amount.
class ResGoods : public Component {
    COMPONENT(ResGoods, Component, mTxtCount)

public:
    void Init(int count);

private:
    Ref<Text> mTxtCount;
};

// One good on the shelf. A unit or a piece of equipment is bought from its detail popup.
class BattleShopCell : public ListCell {
    COMPONENT(BattleShopCell, Component, mBtnBuy, mUnitAvatar, mEquipment, mCoinGoods, mExpGoods, mCvsMask,
              mGobAvailable, mGobSoldOut, mGobCoin, mGobAD, mTxtPrice)

public:
    Delegate<void(int)> DelBuy;

    void ConfigCell(const BattleGoodsItem& item, int parentSortOrder);

private:
    void Awake() override;
    void OnClickBuy();
    void Buy() { DelBuy(Index()); }

    Ref<Button> mBtnBuy;
    Ref<UnitAvatarItem> mUnitAvatar;
    Ref<EquipmentIcon> mEquipment;
    Ref<ResGoods> mCoinGoods, mExpGoods;
    Ref<Canvas> mCvsMask;
    Ref<Node> mGobAvailable, mGobSoldOut, mGobCoin, mGobAD;
    Ref<Text> mTxtPrice;

    BattleGoodsItem mItem;
};

// The battle shop's shelf: it takes the payment and delivers.
class BattleShopList : public ListView<BattleShopCell> {
    COMPONENT(BattleShopList, IListView)

public:
    // As a slot's goods are about to be delivered: the delivery's save then holds the sale too.
    Delegate<void(int)> DelSelling;

    // The stock stays the shop's; the list marks what it sells in it.
    void SetData(std::vector<BattleGoodsItem>& goodsList, int parentSortOrder);
    int Count() const override { return mGoodsList ? static_cast<int>(mGoodsList->size()) : 0; }
    const BattleGoodsItem& Goods(int index) const { return mGoodsList->at(index); }

private:
    void ConfigCell(BattleShopCell& cell) override;
    void OnBuyItem(int index);
    void GetGoods(int index);
    void GetCoinPack(int index);
    void BuySucceed(int index);

    std::vector<BattleGoodsItem>* mGoodsList = nullptr;
    int mParentSortOrder = 0;
};

}  // namespace threefold
