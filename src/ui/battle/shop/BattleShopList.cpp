/*
 * Sells the goods of the battle shop. A cell shows one good and turns a tap into DelBuy, for units
 * and equipment by way of a detail popup. The list then takes coins through the server or shows a
 * video, delivers into BattleData or the army, and marks the slot as sold. The slot's index names
 * the good throughout, also across late answers, so the stock must keep its order while a purchase
 * is open. DelSelling goes out before each delivery, so that the save holds both.
 */
#include "ui/battle/shop/BattleShopList.h"

#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/cells/UnitAvatarItem.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"
#include "ui/battle/details/UIPanelUnitDetail.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

constexpr int ABOVE_FIGURE = 3;  // From the order of the shop's canvas.
constexpr Color AFFORDABLE = Color::FromBytes(0xFF, 0xEB, 0x04);
constexpr Color TOO_DEAR = Color::FromBytes(0xFF, 0x00, 0x00);

bool HasCoinsFor(const BattleGoodsItem& item) {
    return BattleData::Instance().Coin() >= item.GoodsPrice;
}

Ref<UIPanelBattle> BattleScreen() {
    return BQUtils::GetPanel<UIPanelBattle>();
}

// Only units and equipment have a reason of their own; experience is paid for under None.
CoinOpType ReasonToPay(BattleGoodsType type) {
    if (type == BattleGoodsType::Unit) return CoinOpType::BuyUnit;
    return type == BattleGoodsType::Equipment ? CoinOpType::BuyEquipment : CoinOpType::None;
}

void Recruit(int unitID) {
    // Recruit may return null, and then there is no sound to play.
    if (const BattleUnit* unit = PlayerArmyManager::Instance().Recruit(unitID))
        BQUtils::PlaySound(unit->DataCard()->UnitGetSE);
}

}  // namespace

REGISTER_COMPONENT(ResGoods)
REGISTER_COMPONENT(BattleShopCell)
REGISTER_COMPONENT(BattleShopList)

void ResGoods::Init(int count) {
    mTxtCount->SetText(std::to_string(count));
}

void BattleShopCell::Awake() {
    UIUtils::BindBtn(mBtnBuy, {this, &BattleShopCell::OnClickBuy});
}

// Each picture is switched on or off every time, since the cell may have shown another type
// before. The good is copied, so a tap judges it as it was last configured.
void BattleShopCell::ConfigCell(const BattleGoodsItem& item, int parentSortOrder) {
    mItem = item;
    const int param = item.GoodsParam;
    const auto showFor = [&](const Component* picture, BattleGoodsType type) {
        picture->GetNode()->SetActive(item.GoodsType == type);
        return item.GoodsType == type;
    };
    if (showFor(mUnitAvatar, BattleGoodsType::Unit))
        mUnitAvatar->Init(param, BattleData::Instance().GetCount(param), parentSortOrder);
    if (showFor(mEquipment, BattleGoodsType::Equipment)) mEquipment->Show(param);
    if (showFor(mCoinGoods, BattleGoodsType::Coin)) mCoinGoods->Init(param);
    if (showFor(mExpGoods, BattleGoodsType::Exp)) mExpGoods->Init(param);

    // Relative to the shop's own order: with a parent at 100 the mask is drawn at 103.
    mCvsMask->SetSortingOrder(parentSortOrder + ABOVE_FIGURE);
    mGobAvailable->SetActive(!item.IsSoldOut);
    mGobSoldOut->SetActive(item.IsSoldOut);
    mGobCoin->SetActive(!item.IsADGet);
    mGobAD->SetActive(item.IsADGet);
    mTxtPrice->SetText(std::to_string(item.GoodsPrice));
    mTxtPrice->SetColor(HasCoinsFor(item) ? AFFORDABLE : TOO_DEAR);
}

void BattleShopCell::OnClickBuy() {
    if (mItem.IsSoldOut) return;
    // Means payable in coins now, so a good for a video counts as not affordable. The popups then
    // open with the operation None.
    const bool isAffordable = !mItem.IsADGet && HasCoinsFor(mItem);
    if (mItem.GoodsType == BattleGoodsType::Unit) {
        auto offer = UIDataUnitDetail::ViewOf(mItem.GoodsParam);
        offer.OpType = isAffordable ? UnitOpType::Buy : UnitOpType::None;
        offer.Price = mItem.GoodsPrice;
        BQUtils::OpenPanel<UIPanelUnitDetail>(offer)->DelChoose = {this, [this](int /*unitID*/) { Buy(); }};
    } else if (mItem.GoodsType == BattleGoodsType::Equipment) {
        const auto detail = BQUtils::OpenPanel<UIPanelEquipmentDetail>(
            {.EquipmentID = mItem.GoodsParam,
             .OpType = isAffordable ? EquipmentOpType::Buy : EquipmentOpType::None,
             .MasterCamp = BattleCamp::Player,
             .Price = mItem.GoodsPrice});
        detail->DelClick = {this, &BattleShopCell::Buy};
    } else {
        // Experience has no popup, so a tap without enough coins ends here and leaves the hint
        // standing. Coin goods go on to the list, which starts the video or checks the price.
        if (mItem.GoodsType == BattleGoodsType::Exp && !isAffordable) return;
        Buy();
    }
    UIUtils::HideHints(BattleHint::SHOP);
}

// Keeps a pointer to the caller's vector, so the vector must outlive its use here. Nothing is
// redrawn by this call.
void BattleShopList::SetData(std::vector<BattleGoodsItem>& goodsList, int parentSortOrder) {
    mGoodsList = &goodsList;
    mParentSortOrder = parentSortOrder;
}

void BattleShopList::ConfigCell(BattleShopCell& cell) {
    cell.DelBuy = {this, &BattleShopList::OnBuyItem};
    cell.ConfigCell(Goods(cell.Index()), mParentSortOrder);
}

// Sale and price are checked again, because a popup may have stayed open while the stock or the
// coins changed. A video good branches off before the price counts.
void BattleShopList::OnBuyItem(int index) {
    const BattleGoodsItem& item = Goods(index);
    if (item.IsSoldOut) return;
    if (item.IsADGet)
        return SDKManager::Instance().ShowRV(SDKRVPos::RV_LevelShopCoins, {this, [this, index] { GetGoods(index); }});
    if (!HasCoinsFor(item)) return UIUtils::ShowLangTips("Game_CoinLack");

    // The price is copied, as item only refers into the shop's stock and the answer may come
    // later. The answer brings the new total, not the difference: from 50 coins at a price of 10
    // it is 40, which SetCoin stores, while the bar pops -10.
    const auto onPaid = [this, index, price = item.GoodsPrice](int coins) {
        // The payment is saved with the goods, so that no kill between the two keeps one without the other.
        BattleData& run = BattleData::Instance();
        // Saving is off just for this change, so the payment waits in memory for the save that the
        // delivery makes.
        run.EnableSave(false);
        run.SetCoin(coins);
        run.EnableSave(true);
        BattleScreen()->CoinBar()->PopRes(-price);
        GetGoods(index);
        // At once, not after the uploads' cool-down: the next login takes the server's copy of the run, and a quit
        // meanwhile would keep the payment and lose the goods.
        ProtocolUtils::SetBattleData();
    };
    ProtocolUtils::ConsumeCoin(item.GoodsPrice, ReasonToPay(item.GoodsType), {this, onPaid});
}

void BattleShopList::GetGoods(int index) {
    BattleData& run = BattleData::Instance();
    const int param = Goods(index).GoodsParam;
    // Coin packs are left out, because GetCoinPack announces the sale itself, next to the coins.
    if (Goods(index).GoodsType != BattleGoodsType::Coin) DelSelling(index);
    switch (Goods(index).GoodsType) {
        case BattleGoodsType::Unit:
            Recruit(param);
            return BuySucceed(index);
        case BattleGoodsType::Equipment:
            run.AddEquipment(param);
            return BuySucceed(index);
        case BattleGoodsType::Coin:
            return GetCoinPack(index);
        case BattleGoodsType::Exp:
            run.SetExp(run.Exp() + param);
            return BuySucceed(index);
        case BattleGoodsType::None:
            return;
    }
}

// The pack is sold with its coins in one save before the answer, which may never come: the server took the claim
// as the video was granted, so one sent again after a restart would pay twice. The run goes up with the claim, since
// the next login takes the server's copy.
void BattleShopList::GetCoinPack(int index) {
    const int coins = Goods(index).GoodsParam;
    // Runs during GetCoin or later. A late answer repeats DelSelling for the slot and overwrites
    // the coins with the server's total: 90 coins and a pack of 50 give 140 at once, and an answer
    // of 140 leaves them at 140 instead of adding again.
    const auto onTotal = [this, index, coins](int total) {
        DelSelling(index);
        BattleData::Instance().SetCoin(total);
        BattleScreen()->CoinBar()->FlyResUI(Cells().at(index)->GetNode()->Position(), coins);
        BuySucceed(index);
    };
    BattleData& run = BattleData::Instance();
    // The sum stops at the integer's limit instead of overflowing.
    const int total = SaturatingAdd(run.Coin(), coins);
    ProtocolUtils::GetCoin(coins, CoinOpType::ShopGet, {this, onTotal});
    // Unless the answer is in already.
    if (Goods(index).IsSoldOut) return;
    DelSelling(index);
    run.SetCoin(total);
    ProtocolUtils::SetBattleData();
    // Marked without BuySucceed: the sound and the flying coins wait for the answer.
    mGoodsList->at(index).IsSoldOut = true;
    LoadData();
}

// The mark comes before LoadData, so that the reloaded cells read the slot as sold. Setting it a
// second time, after a coin pack's late answer, changes nothing.
void BattleShopList::BuySucceed(int index) {
    mGoodsList->at(index).IsSoldOut = true;
    LoadData();
    BQUtils::PlaySound(AudioClipType::SEShopBuy);
}

}  // namespace threefold
