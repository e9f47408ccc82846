#pragma once

#include <boost/describe/class.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/tables/GameEnums.h"
#include "framework/kernel/Singletons.h"
#include "net/features/ShopInfo.h"
#include "sdk/purchase/PurchaseResult.h"

namespace threefold {

struct DataMall;
struct RewardItemData;
struct UIDataFirstInvest;
struct UIDataMonthlyCard;
struct UIDataResourceShop;

enum class MonthlyCardType { Silver, Gold };

// The game's shop: builds the shop screens' data, starts purchases and has the game server deliver them.
class IAPManager : public NormalSingleton<IAPManager> {
public:
    // Values of the mall table's MoneyType; any other is delivered without the store.
    static constexpr int MONEY_REAL = 1;
    static constexpr int MONEY_DAILY_FREE = 2;

    IAPManager();

    void Register();
    void Init();
    // For when the account changes, and the requests under way are dropped unanswered. Paid orders stay.
    void ForgetAccount();
    // The orders held for the account, which go with the device when a bind's choice takes it to another account.
    std::vector<std::string> OrderIdsOf(const std::string& account) const;

    const ShopInfo& CurShopInfo() const { return mShopInfo; }
    void SetShopInfo(ShopInfo info) { mShopInfo = std::move(info); }
    // Calls made while a request is under way share its answer.
    void UpdateShopInfo(const Action& callback);

    // True while a first-purchase offer remains; `index` is the number bought.
    bool IsCheckFirstInvest(int& index);
    // These refresh the shop state first, and do not call back when the table has nothing to offer.
    void GetFirstInvestData(Delegate<void(const UIDataFirstInvest&)> callback);
    void GetResourceShopData(Delegate<void(const UIDataResourceShop&)> callback);
    void GetMonthlyCardData(Delegate<void(const UIDataMonthlyCard&)> callback);
    void GetMonthlyCardReward(MonthlyCardType type, Delegate<void(const std::vector<RewardItemData>&)> callback);

    bool IsOrderProcessing() const { return mIsOrderProcessing; }
    // `onDone` runs once the goods have been granted and shown.
    void PurchaseGood(int goodsId, Action onDone = {});
    // Delivers the oldest order of the account logged in that still waits; the next follows when its reward has been
    // seen. Another account's orders wait until it logs in again on this device; their receipts are reported again
    // for the account logged in, once in a run, so that one of an account deleted here or elsewhere goes to that
    // account.
    void CheckRecoveredOrder();

    // The order id of a purchase that does not go through the store.
    static std::string LocalOrderId();
    static float Cents2Dollars(int cents) { return static_cast<float>(cents) * 0.01f; }

private:
    struct Order {
        int GoodsId = 0;
        std::string OrderId;
        // Whose order it is: the user that the back end verified it for, which alone the server delivers it to, unless
        // a bind's choice has moved it since. Empty in an order that an earlier version saved, and in one whose report
        // named no user, which goes to the account logged in.
        std::string Account;
        Action OnDone;

        BOOST_DESCRIBE_CLASS(Order, (), (GoodsId, OrderId, Account), (), ())
    };

    static bool IsClaimable(const Order& order);
    // Whose the order is now; nothing while a bind that moves it is unanswered.
    static std::optional<std::string> OwnerOf(const Order& order);

    const std::vector<const DataMall*>& GetMallDataByType(CommodityType type);
    void CheckMallData();
    bool IsExistenceOrders(int goodsId) const;

    // False when a paid order could not be saved, so that the SDK keeps it.
    bool OnPurchaseResult(const PurchaseResult& result);
    // The back end said whose a held order is after its receipt was reported again. False when that could not be
    // saved, so that the SDK reports it again.
    bool OnOwnerReported(const PurchaseResult& result);
    void ReportOthersOrdersAgain();
    // True once the order is in the save file.
    bool Hold(Order order);
    void BuyGoodsWithOrderID(Order order);
    void OnOrderAnswered();
    bool SaveOrders() const;

    std::map<CommodityType, std::vector<const DataMall*>> mMallTableDic;
    ShopInfo mShopInfo;
    // Orders that the game server has not answered yet, oldest first. Saved, because the store has been paid.
    std::vector<Order> mRecoveredOrder;
    // The order being delivered. One at a time: the protocol layer keeps one callback for each operation.
    std::optional<std::string> mOrderInFlight;
    // The orders of other accounts reported again for the account logged in.
    std::set<std::string> mReportedAgain;
    bool mIsOrderProcessing = false;
    Action mDelPurchaseDone;
    std::string mPurchaseDoneProduct;
    bool mIsLock = false;
    Action DelUpdateShopInfo;
};

}  // namespace threefold
