// The shop and the monthly cards.

#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

constexpr std::uint32_t GOLD_CARD = 0;

void GetShop(Exchange& exchange, const game::C2SShopInfo&, game::S2CShopInfo& answer) {
    answer.set_uid(exchange.Profile.uid());
    for (const auto& [id, purchase] : exchange.Player.Purchases) {
        game::PbShopOne& record = *answer.add_lst();
        record.set_id(id);
        record.set_num(purchase.Count);
        record.set_rf(purchase.Time);
    }
    answer.set_dayssmallmonthlycard(exchange.Profile.dayssmallmonthlycard());
    answer.set_daysbigmonthlycard(exchange.Profile.daysbigmonthlycard());
    answer.set_smallmonthlycardget(exchange.Player.Today.SilverCardTaken);
    answer.set_bigmonthlycardget(exchange.Player.Today.GoldCardTaken);
}

// The key is not checked later: a paid order must go through even if the server restarted in between.
void PrepareOrder(Exchange& exchange, const game::C2SShopReadyOrder&, game::S2CShopReadyOrder& answer) {
    answer.set_key(exchange.World.Now());
}

ItemPairs ContentsOf(const DataMall& goods, const TableReward& rewards) {
    ItemPairs items;
    for (std::size_t i = 0; i < std::min(goods.Reward.size(), goods.RewardNum.size()); ++i) {
        if (const DataReward* reward = rewards.Find(goods.Reward[i])) {
            items.emplace_back(reward->Item, reward->Num * goods.RewardNum[i]);
        }
    }
    return items;
}

void GrantPrivileges(const DataMall& goods, const ServerRules& rules, game::S2CUserBaseResp& profile) {
    if (goods.Type == CommodityType::SilverMonthlyCard) {
        profile.set_dayssmallmonthlycard(AddCapped(profile.dayssmallmonthlycard(), rules.SilverCard.Days));
    } else if (goods.Type == CommodityType::GoldMonthlyCard) {
        profile.set_daysbigmonthlycard(AddCapped(profile.daysbigmonthlycard(), rules.GoldCard.Days));
    }
    if (Contains(rules.NoAdGoods, goods.Id)) profile.set_noad(true);
}

// An order that the back end verified before it recorded products has paid for something, which cannot be told. An
// order is the account's whose report the back end verified; one whose report named no user (as every order that the
// back end recorded before it kept the reporter) is delivered, as then, to the first account that claims it, once.
bool IsPaidFor(const DataMall& goods, const std::optional<VerifiedOrders::Paid>& paid, const std::string& account) {
    return paid && (paid->ProductId.empty() || paid->ProductId == goods.ProductID) &&
           (paid->UserId.empty() || paid->UserId == account);
}

// Only the paid claim that an order pays spends its id: a refusal changes nothing, and free goods spend none, so that
// an id of another's order or of one not paid yet stays the payer's.
void Buy(Exchange& exchange, const game::C2SShopBuy& request, game::S2CShopBuy& answer) {
    answer.set_typ(request.typ());
    answer.set_id(request.id());
    answer.set_num(request.num());
    const DataMall* goods = exchange.Content.Mall.Find(request.id());
    if (!goods || request.orderid().empty()) return answer.set_result(REFUSED);
    if (const auto taken = exchange.Player.Purchases.find(goods->Id);
        IsFreeOnceADay(*goods) && taken != exchange.Player.Purchases.end()) {
        // The same claim again succeeds with no items, as a repeated order does.
        if (taken->second.OrderId != request.orderid()) answer.set_result(REFUSED);
        return;
    }
    if (IsSoldForMoney(*goods)) {
        if (!IsPaidFor(*goods, exchange.World.PaidOrderOf(request.orderid()), exchange.Name)) {
            return answer.set_result(REFUSED);
        }
        // A repeated order succeeds with no items: the login before it has already brought them to the client.
        if (!exchange.World.ClaimOrder(request.orderid())) return;
    }

    Purchase& purchase = exchange.Player.Purchases[goods->Id];
    purchase = {purchase.Count + 1, exchange.World.Now(), request.orderid()};
    exchange.Grant(ContentsOf(*goods, exchange.Content.Rewards), answer.mutable_itemlst());
    GrantPrivileges(*goods, exchange.Content.Rules, exchange.Profile);
}

void ClaimCard(Exchange& exchange, const game::C2SShopMonthlyCardGet& request, game::S2CShopMonthlyCardGet& answer) {
    answer.set_typ(request.typ());
    const bool isGold = request.typ() == GOLD_CARD;
    const auto daysLeft = isGold ? exchange.Profile.daysbigmonthlycard() : exchange.Profile.dayssmallmonthlycard();
    bool& isTaken = isGold ? exchange.Player.Today.GoldCardTaken : exchange.Player.Today.SilverCardTaken;
    if (daysLeft == 0 || isTaken) return answer.set_result(REFUSED);
    isTaken = true;
    const CardRules& card = isGold ? exchange.Content.Rules.GoldCard : exchange.Content.Rules.SilverCard;
    exchange.Grant(ToItemPairs(card.DailyItems), answer.mutable_itemlst());
}

}  // namespace

void Routes::AddShopRequests() {
    Add(GetShop);
    Add(PrepareOrder);
    Add(Buy);
    Add(ClaimCard);
}

}  // namespace threefold::standin
