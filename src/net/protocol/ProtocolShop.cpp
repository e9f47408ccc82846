/*
 * Fetches the shop's state and order keys, and claims what was bought or what a monthly card pays.
 * The shop state is stored in IAPManager before the caller is told, whereas order keys and goods
 * go straight to the callback. Purchases and card rewards share one answer step, built by
 * GoodsOrTip, that either shows a tip or converts the item list.
 */
#include "framework/dialogs/RewardItemData.h"
#include "net/features/ShopInfo.h"
#include "net/protocol/Request.h"
#include "sdk/game/IAPManager.h"

namespace threefold {
using namespace request;

namespace {

void OnGetShopInfo(const game::S2CShopInfo& answer, const Action& done) {
    ShopInfo shop{.UID = answer.uid()};
    shop.GoldMonthlyCardDays = answer.daysbigmonthlycard();
    shop.SilverMonthlyCardDays = answer.dayssmallmonthlycard();
    shop.IsGoldMonthlyCardTodayGet = answer.bigmonthlycardget();
    shop.IsSilverMonthlyCardTodayGet = answer.smallmonthlycardget();
    for (const auto& one : answer.lst()) shop.ShopInfoOneList.emplace_back(one.id(), one.num(), one.rf());
    IAPManager::Instance().SetShopInfo(shop);
    done();
}

void OnGetOrderNum(const game::S2CShopReadyOrder& answer, const Delegate<void(int64_t)>& onKey) {
    onKey(answer.key());
}

// Builds a step for any answer type that has result() and itemlst(). It keeps only the pointer to
// tipKey and reads it when the answer comes, so the text must live that long, as a string literal
// does.
auto GoodsOrTip(const char* tipKey) {
    return [tipKey](const auto& answer, const ProtocolUtils::GoodsCallback& onGoods) {
        if (Refused(answer, tipKey)) return;
        std::vector<RewardItemData> goods;
        for (const auto& [itemID, count] : ToItemPairs(answer.itemlst())) goods.push_back({itemID, count});
        onGoods(goods);
    };
}

// Ask carries a single callback, so the second one, for refusals, travels inside the step as a
// copy.
auto OnGetPurchaseGood(const Action& onRefused) {
    return [onRefused](const game::S2CShopBuy& answer, const ProtocolUtils::GoodsCallback& callback) {
        // Does not return here: GoodsOrTip checks the result again and shows the tip, so on a
        // refusal onRefused runs first, the tip follows and the goods callback stays silent.
        if (answer.result() != 0) onRefused();
        GoodsOrTip("Net_BuyError")(answer, callback);
    };
}

}  // namespace

void ProtocolUtils::GetShopInfo(uint32_t userID, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CShopInfo>({"C2SShopInfo"}, From<game::C2SShopInfo>(userID), OnGetShopInfo, done);
}

void ProtocolUtils::GetOrderNum(uint32_t userID, const Delegate<void(int64_t)>& onKey) {
    // In local-test mode -1 stands in for the server's key.
    if (IsLocalTest()) return onKey(-1);
    Ask<game::S2CShopReadyOrder>({"C2SShopReadyOrder"}, From<game::C2SShopReadyOrder>(userID), OnGetOrderNum, onKey);
}

void ProtocolUtils::PurchaseGood(int kind, int goodsID, int count, const std::string& orderID, int64_t orderKey,
                                 const GoodsCallback& onGoods, const Action& onRefused) {
    if (IsLocalTest()) return onGoods({});
    game::C2SShopBuy message;
    message.set_typ(kind);
    message.set_id(goodsID);
    message.set_num(count);
    message.set_orderid(orderID);
    message.set_key(orderKey);
    Ask<game::S2CShopBuy>({"C2SShopBuy"}, message, OnGetPurchaseGood(onRefused), onGoods);
}

void ProtocolUtils::GetMonthlyCardReward(int cardKind, const GoodsCallback& onGoods) {
    if (IsLocalTest()) return onGoods({});
    game::C2SShopMonthlyCardGet message;
    message.set_typ(cardKind);
    Ask<game::S2CShopMonthlyCardGet>({"C2SShopMonthlyCardGet"}, message, GoodsOrTip("Net_MCError"), onGoods);
}

}  // namespace threefold
