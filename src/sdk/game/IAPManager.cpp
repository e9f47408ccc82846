#include "sdk/game/IAPManager.h"

#include <algorithm>
#include <utility>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/EconomyTables.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveFile.h"
#include "framework/dialogs/UIPanelReward.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "sdk/game/SDKManager.h"
#include "sdk/purchase/KWPurchaseManager.h"
#include "sdk/purchase/OrderCache.h"
#include "sdk/purchase/OrderMoves.h"
#include "ui/home/shop/UIPanelFirstInvest.h"
#include "ui/home/shop/UIPanelMonthlyCard.h"
#include "ui/home/shop/UIPanelResourceShop.h"

namespace threefold {
namespace {

constexpr auto SAVED_ORDERS = "UndeliveredOrders";
constexpr int BUY_KIND = 1;

std::vector<RewardItemData> RewardsOf(const DataMall& goods) {
    std::vector<RewardItemData> rewards;
    for (std::size_t i = 0; i < std::min(goods.Reward.size(), goods.RewardNum.size()); ++i) {
        if (const DataReward* reward = TableReward::Instance().GetData(goods.Reward[i])) {
            rewards.push_back({reward->Item, goods.RewardNum[i] * reward->Num});
        }
    }
    return rewards;
}

// The SDK starts before the framework does, and may have a result from an earlier run at once.
bool IsFrameworkUp() {
    const auto* procedures = BQGame::FindModule<ProcedureManager>();
    return procedures && procedures->GetCurrent();
}

// A request on a connection that has been shut down would leave the waiting panel over the dialog that says why.
bool CanDeliver() {
    return IsFrameworkUp() && !ProcedureManager::Instance().IsCurrent<ProcedureInit>() &&
           !BQNetwork::Instance().IsShutDown();
}

}  // namespace

// A stop after the game let go of an order may have kept its receipt in the SDK's cache.
IAPManager::IAPManager() {
    SaveFile::Instance().Recover(SAVED_ORDERS);
    SaveFile::Instance().Load(SAVED_ORDERS, mRecoveredOrder);
    for (const DataConfig& kept : OrderCache::Verified()) {
        if (std::ranges::count(mRecoveredOrder, kept.OrderId(), &Order::OrderId) == 0)
            OrderCache::LetGo(kept.OrderId());
    }
}

bool IAPManager::SaveOrders() const {
    return SaveFile::Instance().Save(SAVED_ORDERS, mRecoveredOrder);
}

void IAPManager::Register() {
    SDKManager::Instance().SetOnPurchaseDone({this, &IAPManager::OnPurchaseResult});
}

void IAPManager::Init() {
    SDKManager::Instance().InitIAP();
}

void IAPManager::ForgetAccount() {
    mShopInfo = {};
    mIsLock = false;
    DelUpdateShopInfo = nullptr;
    mOrderInFlight.reset();
    mReportedAgain.clear();
}

std::vector<std::string> IAPManager::OrderIdsOf(const std::string& account) const {
    std::vector<std::string> ids;
    for (const Order& order : mRecoveredOrder) {
        if (OwnerOf(order) == account) ids.push_back(order.OrderId);
    }
    return ids;
}

void IAPManager::CheckMallData() {
    if (!mMallTableDic.empty()) return;
    for (const DataMall& row : TableMall::Instance()) mMallTableDic[row.Type].push_back(&row);
    for (auto& [type, rows] : mMallTableDic) std::ranges::stable_sort(rows, {}, &DataMall::Id);
}

const std::vector<const DataMall*>& IAPManager::GetMallDataByType(CommodityType type) {
    CheckMallData();
    const auto& rows = mMallTableDic[type];
    if (rows.empty()) Log::Error("No CommodityType-{0} exists in the MallTable", type);
    return rows;
}

bool IAPManager::IsExistenceOrders(int goodsId) const {
    return std::ranges::count(mShopInfo.ShopInfoOneList, goodsId, &ShopInfoOne::ID) > 0;
}

void IAPManager::UpdateShopInfo(const Action& callback) {
    DelUpdateShopInfo += callback;
    if (std::exchange(mIsLock, true)) return;
    const auto onAnswer = [this] {
        mIsLock = false;
        DelUpdateShopInfo.Take()();
    };
    ProtocolUtils::GetShopInfo(PlayerData::Instance().UserID(), {this, onAnswer});
}

bool IAPManager::IsCheckFirstInvest(int& index) {
    const auto& offers = GetMallDataByType(CommodityType::FirstInvest);
    index = static_cast<int>(
        std::ranges::count_if(offers, [this](const DataMall* row) { return IsExistenceOrders(row->Id); }));
    return index < std::ssize(offers);
}

void IAPManager::GetFirstInvestData(Delegate<void(const UIDataFirstInvest&)> callback) {
    const auto build = [this, callback] {
        int index = 0;
        if (!IsCheckFirstInvest(index)) return;
        const DataMall& row = *GetMallDataByType(CommodityType::FirstInvest)[index];
        UIDataFirstInvest offer;
        offer.ID = row.Id;
        offer.RewardList = RewardsOf(row);
        offer.Price = Cents2Dollars(row.MoneyNum);
        callback(offer);
    };
    UpdateShopInfo({this, build});
}

void IAPManager::GetResourceShopData(Delegate<void(const UIDataResourceShop&)> callback) {
    const auto build = [this, callback] {
        UIDataResourceShop shop;
        for (const DataMall* row : GetMallDataByType(CommodityType::ResourceShop)) {
            // A cell shows what its first reward gives; one whose first reward is unknown is left out.
            const DataReward* first = row->Reward.empty() || row->RewardNum.empty()
                                          ? nullptr
                                          : TableReward::Instance().GetData(row->Reward.front());
            if (!first) continue;
            ResourceShopCellData& cell = shop.ShopCellDatas.emplace_back();
            cell.ID = row->Id;
            cell.ItemID = first->Item;
            cell.RewardCount = row->RewardNum.front() * first->Num;
            cell.Sort = row->Sort;
            cell.Price = Cents2Dollars(row->MoneyNum);
            cell.MoneyType = row->MoneyType;
            cell.IsTodayFreeGet = row->MoneyType == MONEY_DAILY_FREE && IsExistenceOrders(row->Id);
        }
        callback(shop);
    };
    UpdateShopInfo({this, build});
}

void IAPManager::GetMonthlyCardData(Delegate<void(const UIDataMonthlyCard&)> callback) {
    const auto build = [this, callback] {
        const auto& gold = GetMallDataByType(CommodityType::GoldMonthlyCard);
        const auto& silver = GetMallDataByType(CommodityType::SilverMonthlyCard);
        if (gold.empty() || silver.empty()) return;
        UIDataMonthlyCard cards;
        cards.GoldMonthlyCardData = {gold[0]->Id, MonthlyCardType::Gold, Cents2Dollars(gold[0]->MoneyNum),
                                     mShopInfo.GoldMonthlyCardDays, mShopInfo.IsGoldMonthlyCardTodayGet};
        cards.SilverMonthlyCardData = {silver[0]->Id, MonthlyCardType::Silver, Cents2Dollars(silver[0]->MoneyNum),
                                       mShopInfo.SilverMonthlyCardDays, mShopInfo.IsSilverMonthlyCardTodayGet};
        callback(cards);
    };
    UpdateShopInfo({this, build});
}

void IAPManager::GetMonthlyCardReward(MonthlyCardType type,
                                      Delegate<void(const std::vector<RewardItemData>&)> callback) {
    // The server numbers the two cards the other way round.
    ProtocolUtils::GetMonthlyCardReward(type == MonthlyCardType::Gold ? 0 : 1, callback);
}

std::string IAPManager::LocalOrderId() {
    return Format("{0}{1}", PlayerData::Instance().UserID(), Time::LocalTicks());
}

void IAPManager::PurchaseGood(int goodsId, Action onDone) {
    const DataMall* row = TableMall::Instance().GetData(goodsId);
    if (!row) return;
    if (row->MoneyType != MONEY_REAL || BQGame::GetSettings<GameSettings>().IsFakeIAP) {
        const Order order{goodsId, LocalOrderId(), PlayerData::Instance().Account(), onDone};
        Hold(order);
        return BuyGoodsWithOrderID(order);
    }
    // Paid already, also in an earlier run: the goods come once the back end has verified it.
    if (OrderCache::HoldsProduct(row->ProductID)) return UIUtils::ShowLangTips("Purchase_Confirming");
    if (std::exchange(mIsOrderProcessing, true)) return UIUtils::ShowLangTips("Purchase_Processing");
    mDelPurchaseDone = onDone;
    mPurchaseDoneProduct = row->ProductID;
    SDKManager::Instance().BuyProduct(row->ProductID, row->Name, "");
}

bool IAPManager::OnPurchaseResult(const PurchaseResult& result) {
    if (result.IsReportedAgain) return OnOwnerReported(result);
    mIsOrderProcessing = false;
    // The back end says that an order exists when it took an earlier report whose answer was lost; the game server
    // grants an order id once, so claiming it again cannot give it twice.
    const bool isPaid = result.Success || (result.OrderAlreadyExists && !result.OrderId.empty());
    // A failure with an order id is a verification that may yet succeed, so the buyer's callback keeps waiting.
    const bool isFinal = isPaid || result.OrderId.empty();
    const Action onDone = isFinal && result.ProductId == mPurchaseDoneProduct ? mDelPurchaseDone.Take() : nullptr;
    if (!isPaid) {
        if (IsFrameworkUp()) UIUtils::ShowLangTips(result.IsPending ? "Purchase_Confirming" : "Purchase_Failed");
        return true;
    }

    const TableMall& mall = TableMall::Instance();
    const auto row = std::ranges::find(mall, result.ProductId, &DataMall::ProductID);
    if (row == mall.end()) return true;
    const Order order{row->Id, result.OrderId, result.UserId, onDone};
    const bool isKept = Hold(order);
    if (CanDeliver()) BuyGoodsWithOrderID(order);
    return isKept;
}

// The back end gives an unclaimed order of a user that it deleted to the user whose report of the receipt comes next,
// which is the account that the device goes on as; of any other it names the user that it is verified for still.
bool IAPManager::OnOwnerReported(const PurchaseResult& result) {
    const auto order = std::ranges::find(mRecoveredOrder, result.OrderId, &Order::OrderId);
    if (order == mRecoveredOrder.end()) {
        OrderCache::LetGo(result.OrderId);
        return true;
    }
    if (OwnerOf(*order) == result.UserId) return true;
    const bool isKept = Hold({order->GoodsId, order->OrderId, result.UserId});
    if (CanDeliver()) CheckRecoveredOrder();
    return isKept;
}

// The SDK reports an order again when the game was stopped before the SDK had let go of it, and when the game could
// not save it, so one that is held already is saved again, for the user that the back end says that it is verified
// for now.
bool IAPManager::Hold(Order order) {
    const auto held = std::ranges::find(mRecoveredOrder, order.OrderId, &Order::OrderId);
    if (held == mRecoveredOrder.end()) {
        mRecoveredOrder.push_back(std::move(order));
    } else if (!order.Account.empty() && OwnerOf(*held) != order.Account) {
        held->Account = order.Account;
    }
    return SaveOrders();
}

std::optional<std::string> IAPManager::OwnerOf(const Order& order) {
    return order.Account.empty() ? order.Account : OrderMoves::OwnerOf(order.OrderId, order.Account);
}

// The server delivers an order only to the account that the back end verified it for, and refuses it to any other.
bool IAPManager::IsClaimable(const Order& order) {
    const auto owner = OwnerOf(order);
    return owner && (owner->empty() || *owner == PlayerData::Instance().Account());
}

void IAPManager::CheckRecoveredOrder() {
    ReportOthersOrdersAgain();
    const auto next = std::ranges::find_if(mRecoveredOrder, &IAPManager::IsClaimable);
    if (next != mRecoveredOrder.end()) BuyGoodsWithOrderID(*next);
}

// The device learns that an account deleted elsewhere is gone only when it logs in as another (a login that ends in a
// new account, the deletion's notice at the game server's login, a claim on a session that the deletion ended), so the
// back end, which knows, is asked, as it is for the orders of an account deleted here. An order held for a deleted
// account is then the account's that the device goes on as; one of an account still there stays that account's. An
// order whose move waits for a bind's answer waits on, and one whose receipt the cache does not show (an earlier
// version let go of it, or the cache cannot be read now) is left as it is, for a check that finds the receipt.
void IAPManager::ReportOthersOrdersAgain() {
    const std::string& account = PlayerData::Instance().Account();
    if (account.empty()) return;
    for (const Order& order : mRecoveredOrder) {
        const auto owner = OwnerOf(order);
        if (!owner || owner->empty() || *owner == account || mReportedAgain.contains(order.OrderId)) continue;
        const auto kept = OrderCache::Find(order.OrderId);
        if (!kept || !kept->isVerified) continue;
        mReportedAgain.insert(order.OrderId);
        KWPurchaseManager::Instance().ReportAgain(order.OrderId);
    }
}

void IAPManager::BuyGoodsWithOrderID(Order order) {
    if (mOrderInFlight || !IsClaimable(order)) return;
    mOrderInFlight = order.OrderId;

    const auto onGranted = [this, onDone = order.OnDone](const std::vector<RewardItemData>& goods) {
        OnOrderAnswered();
        if (const auto panel = UIUtils::GetReward(AsItemPairs(goods))) {
            panel->DelClose = {this, &IAPManager::CheckRecoveredOrder};
        } else {
            CheckRecoveredOrder();
        }
        onDone();
    };
    const auto onKey = [this, order, onGranted](std::int64_t key) {
        ProtocolUtils::PurchaseGood(BUY_KIND, order.GoodsId, 1, order.OrderId, key, {this, onGranted},
                                    {this, &IAPManager::OnOrderAnswered});
    };
    ProtocolUtils::GetOrderNum(PlayerData::Instance().UserID(), {this, onKey});
}

// Whether granted or refused, the order is done with. Its claim named an order of the account logged in, which the
// server refuses only when it pays for nothing (goods that it does not know, an order that it has no record of having
// been paid for those goods, free goods taken already) and so never delivers. An order that names no account, as an
// earlier version saved them, is claimed by the account logged in and ends with its answer, as it did then: a refusal
// does not tell whether it was another account's.
void IAPManager::OnOrderAnswered() {
    std::erase_if(mRecoveredOrder, [this](const Order& order) { return order.OrderId == mOrderInFlight; });
    const std::string answered = mOrderInFlight.value_or("");
    mOrderInFlight.reset();
    SaveOrders();
    OrderCache::LetGo(answered);
}

}  // namespace threefold
