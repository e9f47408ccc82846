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

// The shop of a shop level. It lies under the battle screen, whose hands sell their cards to it.
class UIPanelBattleShop : public UIPanelBase<UIDataBase, UIViewBattleShop> {
public:
    Action DelExit;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    Node* SellRect() const { return mUIView->Rct_Sell; }
    // What the held card would fetch; 0 or less while none is held.
    void ShowPrice(int price);
    // After the coins or the cards have changed.
    void Refresh();

private:
    void InitEquipmentDic() { mEquipmentDic = OfferedEquipment(); }
    void RefreshUnitDic() { mUnitDic = OfferedUnits(); }
    void RefreshGoods();
    void ShowGoods();
    void OnClickClose() { DelExit(); }
    void OnClickChange();

    std::vector<BattleGoodsItem> mGoodsList;
    OfferPools mUnitDic, mEquipmentDic;
};

}  // namespace threefold
