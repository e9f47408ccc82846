#pragma once

#include <vector>

#include "framework/services/UIPanelBase.h"
#include "ui/battle/picks/OfferPools.h"
#include "ui/battle/shop/BattleGoodsItem.h"

namespace threefold {

class BattleShopList;
class Button;
class Text;

class UIViewBattleShop : public UIViewBase {
public:
    Ref<BattleShopList> BattleShopList_Main;
    Ref<Button> Btn_Close, Btn_Change;
    Ref<Node> Rct_Sell, Gob_SellTip, Gob_SellPrice;
    Ref<Text> Txt_SellPrice;

    void RegistView() override;
};

// What a shop opens with: the goods that it had on its shelves, or none to stock its own.
struct UIDataBattleShop {
    std::vector<int> Goods;  // In shelf order: units' ids, then equipment's, then the coins of the pack.
    std::vector<int> SoldSlots;
    // A restock's video was watched to its end and the game quit before the restock came: it comes now.
    bool IsRestockDue = false;
};

// The shop of a shop level. It lies under the battle screen, whose hands sell their cards to it.
class UIPanelBattleShop : public UIPanelBase<UIDataBattleShop, UIViewBattleShop> {
public:
    Action DelExit;
    // After a restock, with the new goods and the slots that stay sold.
    Delegate<void(const std::vector<int>&, const std::vector<int>&)> DelRestocked;
    // As a slot's goods are about to be delivered, before the delivery saves.
    Delegate<void(int)> DelSelling;
    // As a restock's video is granted, before its claim goes out.
    Action DelVideoEarned;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    std::vector<int> Goods() const;
    std::vector<int> SoldSlots() const;

    Node* SellRect() const { return mUIView->Rct_Sell; }
    // What the held card would fetch; 0 or less while none is held.
    void ShowPrice(int price);
    // After the coins or the cards have changed.
    void Refresh();

private:
    static std::vector<int> Draw();
    // False when the goods do not fill the shelves or name a row that the tables lack.
    static bool CanStock(const std::vector<int>& goods);
    void Stock(const std::vector<int>& goods, const std::vector<int>& soldSlots);
    void ShowGoods();
    void OnClickClose() { DelExit(); }
    void OnClickChange();
    void Restock();

    std::vector<BattleGoodsItem> mGoodsList;
};

}  // namespace threefold
