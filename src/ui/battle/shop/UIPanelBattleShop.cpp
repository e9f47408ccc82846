/*
 * Fills the shelves of a battle shop and reports what lies on them. Opening restores the goods
 * handed in or draws new ones, Stock turns the bare numbers into priced items, and ShowGoods
 * passes these to the list. A slot's index alone decides its type, so Draw, CanStock and Stock
 * must agree on the order of units, equipment and coin pack. A restock by video draws again and
 * reports the new goods and sold slots through DelRestocked.
 */
#include "ui/battle/shop/UIPanelBattleShop.h"

#include <algorithm>
#include <optional>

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
// Slots 0 to 5 hold units, 6 to 10 equipment and 11 the coin pack, which makes 12 slots.
constexpr int EQUIPMENT_END = UNIT_COUNT + std::ssize(EQUIPMENT_QUALITIES);
constexpr int SLOT_COUNT = EQUIPMENT_END + 1;

BattleGoodsType TypeAt(int slot) {
    if (slot < UNIT_COUNT) return BattleGoodsType::Unit;
    return slot < EQUIPMENT_END ? BattleGoodsType::Equipment : BattleGoodsType::Coin;
}

// The price of a unit or a piece of equipment; none for a row that the tables lack.
std::optional<int> PriceOf(BattleGoodsType type, int id) {
    if (type == BattleGoodsType::Unit) {
        const auto* row = TableUnitCard::Instance().GetData(id);
        return row ? std::optional(row->Price) : std::nullopt;
    }
    // Whatever is not a unit is looked up as equipment, so callers must keep the coin pack out.
    const auto* row = TableEquipment::Instance().GetData(id);
    return row ? std::optional(row->Price) : std::nullopt;
}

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
    // The lambda reads DelSelling when goods are sold, so the owner may set it after OnInit.
    mUIView->BattleShopList_Main->DelSelling = {this, [this](int slot) { DelSelling(slot); }};
}

void UIPanelBattleShop::OnOpen() {
    UIPanelBase::OnOpen();
    // Stock dereferences each price unchecked, so goods from outside must pass CanStock first.
    // When they fail, their sold slots are dropped too, since these would mark goods of the new
    // draw.
    if (CanStock(mUIData.Goods)) {
        Stock(mUIData.Goods, mUIData.SoldSlots);
    } else {
        Stock(Draw(), {});
    }
    // The figures sort above the canvas, which has no order yet.
    AtEndOfFrame({this, &UIPanelBattleShop::ShowGoods});
    // No card is held yet, and -1 brings up the tip instead of a price.
    ShowPrice(-1);
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_ChangeShop);
    // Its claim went to the server as the video was granted, and claiming again would count it twice.
    if (mUIData.IsRestockDue) AtEndOfFrame({this, &UIPanelBattleShop::Restock});
    // A unit's tiles count its copies, which a merge or a sale changes as well as a purchase.
    EventManager::Instance().Register(BattleData::EVT_CARDS_CHANGE, {this, &UIPanelBattleShop::Refresh});
}

void UIPanelBattleShop::OnClose() {
    EventManager::Instance().Unregister(BattleData::EVT_CARDS_CHANGE, {this, &UIPanelBattleShop::Refresh});
    // The next opening without data stocks for itself.
    mUIData = {};
    UIPanelBase::OnClose();
}

std::vector<int> UIPanelBattleShop::Goods() const {
    std::vector<int> goods;
    for (const BattleGoodsItem& item : mGoodsList) goods.push_back(item.GoodsParam);
    return goods;
}

std::vector<int> UIPanelBattleShop::SoldSlots() const {
    std::vector<int> slots;
    for (int slot = 0; slot < std::ssize(mGoodsList); ++slot)
        if (mGoodsList[slot].IsSoldOut) slots.push_back(slot);
    return slots;
}

void UIPanelBattleShop::ShowPrice(int price) {
    mUIView->Gob_SellTip->SetActive(price <= 0);
    mUIView->Gob_SellPrice->SetActive(price > 0);
    mUIView->Txt_SellPrice->SetText(Format("+{0}", price));
}

void UIPanelBattleShop::Refresh() {
    mUIView->BattleShopList_Main->LoadData();
}

std::vector<int> UIPanelBattleShop::Draw() {
    OfferPools units = OfferedUnits(), equipment = OfferedEquipment();
    std::vector<int> goods;
    // The level is drawn before the unit, so a level's chance does not depend on how many units
    // its pool has.
    for (int i = 0; i < UNIT_COUNT; ++i) goods.push_back(RandomItem(units[Random::Range(1, TOP_OFFERED_LEVEL + 1)]));
    for (const int quality : EQUIPMENT_QUALITIES) goods.push_back(RandomItem(equipment[quality]));
    goods.push_back(PACK_COINS);
    return goods;
}

// The empty list of a default UIDataBattleShop fails on its length, and that is how a shop without
// data comes to draw its own goods. The coin pack has no table row and counts only towards the
// length.
bool UIPanelBattleShop::CanStock(const std::vector<int>& goods) {
    if (std::ssize(goods) != SLOT_COUNT) return false;
    for (int slot = 0; slot < EQUIPMENT_END; ++slot)
        if (!PriceOf(TypeAt(slot), goods[slot])) return false;
    return true;
}

// Replaces the whole list. Each unit and piece of equipment needs a table row, and goods must not
// be empty, because the last item is read at the end. A sold slot outside the shelves matches
// nothing.
void UIPanelBattleShop::Stock(const std::vector<int>& goods, const std::vector<int>& soldSlots) {
    mGoodsList.clear();
    for (int slot = 0; slot < std::ssize(goods); ++slot) {
        const BattleGoodsType type = TypeAt(slot);
        // The pack is paid for with a video, so it carries -1 for a price and skips PriceOf.
        const bool isPack = type == BattleGoodsType::Coin;
        mGoodsList.push_back({.GoodsType = type,
                              .GoodsParam = goods[slot],
                              .GoodsPrice = isPack ? -1 : *PriceOf(type, goods[slot]),
                              .IsADGet = isPack,
                              .IsSoldOut = std::ranges::count(soldSlots, slot) > 0});
    }
    // The last item is the coin pack, whose video is on offer only while the pack is unsold.
    if (!mGoodsList.back().IsSoldOut) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_LevelShopCoins);
}

// Needs the canvas's sorting order, so OnOpen puts it off to the end of the frame, while a restock
// can call it directly.
void UIPanelBattleShop::ShowGoods() {
    mUIView->BattleShopList_Main->SetData(mGoodsList, UICanvas()->SortingOrder());
    Refresh();
}

void UIPanelBattleShop::OnClickChange() {
    WatchVideoFor(SDKRVPos::RV_ChangeShop, RewardType::ShopRefresh, {this, [this](int /*amount*/) { Restock(); }},
                  {this, [this] { DelVideoEarned(); }});
}

// The pack's state is read before Stock clears the list that holds it. If the pack was taken, slot
// 11 alone stays sold, and units and equipment are all on sale again.
void UIPanelBattleShop::Restock() {
    // A restock does not bring the coin pack back.
    const bool isPackTaken = mGoodsList.back().IsSoldOut;
    Stock(Draw(), isPackTaken ? std::vector{SLOT_COUNT - 1} : std::vector<int>{});
    ShowGoods();
    // Comes after Stock, so that both lists describe the new shelves.
    DelRestocked(Goods(), SoldSlots());
}

}  // namespace threefold
