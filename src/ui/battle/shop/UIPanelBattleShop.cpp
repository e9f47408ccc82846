#include "ui/battle/shop/UIPanelBattleShop.h"

#include "battle/RandomDraw.h"
#include "battle/run/BattleData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/VideoReward.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

constexpr int UNIT_COUNT = 6;
constexpr int EQUIPMENT_QUALITIES[] = {2, 2, 2, 2, 3};
constexpr int PACK_COINS = 500;

}  // namespace

REGISTER_COMPONENT(UIPanelBattleShop)

void UIViewBattleShop::RegistView() {
    Bind(BattleShopList_Main, "Content/Bg/BattleShopList@Main");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(Rct_Sell, "Content/Bg/Rct@Sell");
    Bind(Gob_SellTip, "Content/Bg/Rct@Sell/Gob@SellTip");
    Bind(Gob_SellPrice, "Content/Bg/Rct@Sell/Gob@SellPrice");
    Bind(Txt_SellPrice, "Content/Bg/Rct@Sell/Gob@SellPrice/Txt@SellPrice");
    Bind(Btn_Change, "Content/Bg/Btn@Change");
}

void UIPanelBattleShop::OnInit() {
    UIPanelBase::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelBattleShop::OnClickClose});
    UIUtils::BindBtn(mUIView->Btn_Change, {this, &UIPanelBattleShop::OnClickChange});
    InitEquipmentDic();
}

void UIPanelBattleShop::OnOpen() {
    UIPanelBase::OnOpen();
    mGoodsList.clear();
    RefreshUnitDic();
    RefreshGoods();
    // The figures sort above the canvas, which has no order yet.
    AtEndOfFrame({this, &UIPanelBattleShop::ShowGoods});
    ShowPrice(-1);
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_ChangeShop);
    // A unit's tiles count its copies, which a merge or a sale changes as well as a purchase.
    EventManager::Instance().Register(BattleData::EVT_CARDS_CHANGE, {this, &UIPanelBattleShop::Refresh});
}

void UIPanelBattleShop::OnClose() {
    EventManager::Instance().Unregister(BattleData::EVT_CARDS_CHANGE, {this, &UIPanelBattleShop::Refresh});
    UIPanelBase::OnClose();
}

void UIPanelBattleShop::ShowPrice(int price) {
    mUIView->Gob_SellTip->SetActive(price <= 0);
    mUIView->Gob_SellPrice->SetActive(price > 0);
    mUIView->Txt_SellPrice->SetText(Format("+{0}", price));
}

void UIPanelBattleShop::Refresh() {
    mUIView->BattleShopList_Main->LoadData();
}

void UIPanelBattleShop::RefreshGoods() {
    // A re-roll does not bring the coin pack back.
    const bool isPackTaken = !mGoodsList.empty() && mGoodsList.back().IsSoldOut;
    mGoodsList.clear();
    for (int i = 0; i < UNIT_COUNT; ++i) {
        const int id = RandomItem(mUnitDic[Random::Range(1, TOP_OFFERED_LEVEL + 1)]);
        mGoodsList.push_back({BattleGoodsType::Unit, id, TableUnitCard::Instance().GetData(id)->Price});
    }
    for (const int quality : EQUIPMENT_QUALITIES) {
        const int id = RandomItem(mEquipmentDic[quality]);
        mGoodsList.push_back({BattleGoodsType::Equipment, id, TableEquipment::Instance().GetData(id)->Price});
    }
    mGoodsList.push_back(
        {.GoodsType = BattleGoodsType::Coin, .GoodsParam = PACK_COINS, .IsADGet = true, .IsSoldOut = isPackTaken});
    if (!isPackTaken) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_LevelShopCoins);
}

void UIPanelBattleShop::ShowGoods() {
    mUIView->BattleShopList_Main->SetData(mGoodsList, UICanvas()->SortingOrder());
    Refresh();
}

void UIPanelBattleShop::OnClickChange() {
    const auto restock = [this](int /*amount*/) {
        RefreshGoods();
        ShowGoods();
    };
    WatchVideoFor(SDKRVPos::RV_ChangeShop, RewardType::ShopRefresh, {this, restock});
}

}  // namespace threefold
