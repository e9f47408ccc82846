/*
 * Declares the resource shop popup, its recycling list and the rows that sell the goods. Plain
 * ResourceShopCellData values arrive in UIDataResourceShop, and the list turns them into shared
 * ShopGood records. A row holds the record it shows, and pending purchases hold it as well, so it
 * lives until the last of them lets go.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/dialogs/DismissablePopup.h"
#include "framework/widgets/RecyclingView.h"

namespace threefold {

class Image;
class RewardCell;
class Text;

struct ResourceShopCellData {
    int ID = 0;
    int ItemID = 0;
    int RewardCount = 0;
    // Picks the quality picture and takes part in choosing the resource icon.
    int Sort = 0;
    float Price = 0;
    // Compared with IAPManager::MONEY_DAILY_FREE to tell a free good from a paid one.
    int MoneyType = 0;
    bool IsTodayFreeGet = false;
};

// Shared, because a purchase may end after its row has been reused for another good.
using ShopGood = std::shared_ptr<ResourceShopCellData>;

// One good: bought through the store, or free once a day for a video.
class ResourceShopCellView : public RecyclingCell {
    COMPONENT(ResourceShopCellView, Component, Tex_Title, Rec_Item, Img_ResTyp, Tex_Info, Btn_Buy, Tex_Price, Btn_Free,
              Gob_FreeTodayGet, Gobs_Quality)

public:
    void SetData(ShopGood good);

private:
    void Awake() override;
    void OnClickBuy() { Purchase(mData); }
    void OnClickFree();
    // Serves both buttons; a free good is ordered here as well, once its video is over.
    void Purchase(const ShopGood& good);
    void OnDelivered(const ShopGood& good);

    Ref<Text> Tex_Title, Tex_Info, Tex_Price;
    Ref<RewardCell> Rec_Item;
    Ref<Image> Img_ResTyp;
    Ref<Button> Btn_Buy, Btn_Free;
    Ref<Node> Gob_FreeTodayGet;
    std::vector<Ref<Node>> Gobs_Quality;
    // Replaced whenever the row is reused, so a callback that outlasts the click must hold its own
    // ShopGood.
    ShopGood mData;
};

class ResourceShopList : public RecyclingView<ShopGood, ResourceShopCellView> {
    COMPONENT(ResourceShopList, IRecyclingView)

public:
    void SetData(const std::vector<ResourceShopCellData>& goods);

private:
    // Runs when a row is given a good, which is also when the row decides on its buttons.
    void ConfigCell(ResourceShopCellView& cell, const ShopGood& good) override { cell.SetData(good); }
};

struct UIDataResourceShop {
    std::vector<ResourceShopCellData> ShopCellDatas{};
};

class UIViewResourceShop : public DismissableView {
public:
    Ref<Node> Rct_Bg;
    Ref<ResourceShopList> ResourceShopList_ShowPanel;

    void RegistView() override;
};

// The shop for diamonds and other resources.
class UIPanelResourceShop : public DismissablePopup<UIDataResourceShop, UIViewResourceShop> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    // Added once for a long list, not for each good.
    static constexpr float Height_Offset = 150;

    float BG_Height = 0;
};

}  // namespace threefold
