/*
 * Turns each stage of a purchase into an event, from the button being shown to success, failure or
 * a cached order. ProductParams gives the basic entries and OrderParams adds the order details to
 * them, while failed and cached orders build dictionaries of their own. IAPSuccess alone also
 * changes stored state: the running total, the purchase count and the first-purchase mark, which
 * OrderParams reads back for is_first.
 */
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

constexpr auto PAYMENT_TYPE = "GooglePlay";
constexpr auto PURCHASE_PRICE = "PURCHASE_PRICE";

// A price text that does not parse counts as 0, so the event still goes out and the stored total
// does not change.
float PriceOf(const PurchaseFacts& purchase) {
    return ParseNumber<float>(purchase.Price).value_or(0);
}

SDKParams ProductParams(const PurchaseFacts& purchase) {
    return {{KW_IAP, purchase.ProductName},
            {KW_ID, purchase.ProductID},
            {KW_Currency, purchase.Currency},
            {KW_Price, PriceOf(purchase)}};
}

SDKParams OrderParams(const PurchaseFacts& purchase) {
    SDKParams params = ProductParams(purchase);
    params[KW_order_id] = purchase.OrderID;
    // True until IAPSuccess has saved the mark, so the checking and finishing events of a first
    // order carry it as well.
    params["is_first"] = KWTools::GetPlayerPrefsInt(KW_First_Purchase) == 0;
    params["payment_type"] = PAYMENT_TYPE;
    params["payment_num"] = purchase.GameExtra;
    params["product_type"] = purchase.ProductType;
    return params;
}

}  // namespace

void KWAnalyticsManager::IAPBtnShow(const PurchaseFacts& purchase) {
    TrackEvent(KW_IAP_Button_Show, ProductParams(purchase));
}

void KWAnalyticsManager::IAPBtnClick(const std::string& eventName, const PurchaseFacts& purchase) {
    SDKParams params = ProductParams(purchase);
    params["payment_type"] = PAYMENT_TYPE;
    params["payment_num"] = purchase.GameExtra;
    TrackEvent(eventName, params);
}

void KWAnalyticsManager::IAPCheckingOrder(const PurchaseFacts& purchase, const std::string& gameExtra02) {
    SDKParams params = OrderParams(purchase);
    params["game_extra"] = gameExtra02;
    TrackEvent(KW_CHECKING_ORDER, params);
}

void KWAnalyticsManager::IAPClientFinish(const PurchaseFacts& purchase) {
    TrackEvent(KW_CLIENT_FINISH_CHANNEL, OrderParams(purchase));
}

void KWAnalyticsManager::IAPSuccess(const PurchaseFacts& purchase, const std::string& environment) {
    // Built before KW_First_Purchase is saved below; after that, is_first would be false even for
    // the first purchase.
    SDKParams params = OrderParams(purchase);
    // Only the exact text "sandbox" gives yes; an empty text or another spelling gives no.
    params["is_sandbox"] = environment == "sandbox" ? "yes" : "no";
    TrackEvent(KW_IAP_Success, params);
    FB_TrackEvent(purchase);

    // With 4.99 stored and a price of 1.99, 6.98 is saved and reported.
    const float total = KWTools::GetPlayerPrefsFloat(PURCHASE_PRICE) + PriceOf(purchase);
    KWTools::SavePlayerPrefsFloat(PURCHASE_PRICE, total);
    // The raised count goes to the user properties and, as pay_times, to the super properties.
    // InitTD reads the same stored key at the next start.
    const int times = KWTools::CountUp(KWTools::PAY_TIME);
    SetUserProperties({{"total_pay_amount", total}, {"total_pay_times", times}}, false);
    KWTools::SavePlayerPrefsInt(KW_First_Purchase, 1);
    SetSuperProperties({{"pay_times", times}});
    FirstPurchase();
}

// Currency and price go under currency_type and pay_amount, not under KW_Currency and KW_Price,
// and is_first and product_type are left out. Using OrderParams here would change the keys of the
// event.
void KWAnalyticsManager::IAPFail(const PurchaseFacts& purchase, const std::string& failReason) {
    TrackEvent(KW_IAP_Fail, SDKParams{{KW_IAP, purchase.ProductName},
                                      {KW_ID, purchase.ProductID},
                                      {"currency_type", purchase.Currency},
                                      {"pay_amount", PriceOf(purchase)},
                                      {KW_order_id, purchase.OrderID},
                                      {"payment_type", PAYMENT_TYPE},
                                      {"payment_num", purchase.GameExtra},
                                      {"fail_reason", failReason}});
}

void KWAnalyticsManager::IAPCacheOrder(const PurchaseFacts& purchase, const std::string& purchaseToken) {
    TrackEvent(KW_CACHE_ORDER, SDKParams{{"price", PriceOf(purchase)},
                                         {"product_id", purchase.ProductID},
                                         {"iap_name", purchase.ProductName},
                                         {"purchase_token", purchaseToken},
                                         {KW_order_id, purchase.OrderID},
                                         {"currency", purchase.Currency},
                                         {"payment_method", "googleplay"},
                                         {"product_type", purchase.ProductType}});
}

// While the service has not started, the purchase is skipped and not kept for later.
void KWAnalyticsManager::FB_TrackEvent(const PurchaseFacts& purchase) {
    IAppEvents& service = SDKServices::Get().AppEvents;
    if (service.IsStarted())
        service.LogPurchase(PriceOf(purchase), purchase.Currency, {{"packagename", purchase.ProductID}});
}

// Runs on every success; the true asks for a set-once write, so that the time of the first one
// stays.
void KWAnalyticsManager::FirstPurchase() {
    SetUserProperties({{"first_pay_time", KWTimeTools::Now()}}, true);
}

}  // namespace threefold
