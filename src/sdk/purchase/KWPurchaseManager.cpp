#include "sdk/purchase/KWPurchaseManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKJson.h"
#include "sdk/core/SDKServices.h"
#include "sdk/purchase/GooglePurchaseJson.h"
#include "sdk/purchase/OrderCache.h"
#include "sdk/purchase/OrderMoves.h"
#include "sdk/server/KWServer.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

constexpr int NO_SUCH_USER = 404, ORDER_EXISTS = 430;
// The back end's final answers.
constexpr std::array NotRetryCode{0, ORDER_EXISTS, 900, 901, 902, 903, 904, 905};
constexpr float RETRY_INTERVAL = 30;
constexpr auto PAYMENT_METHOD = "googleplay";

KWAnalyticsManager& Analytics() {
    return KWAnalyticsManager::Instance();
}

KWSDKManager& Facade() {
    return KWSDKManager::Instance();
}

std::string PriceOf(const StoreProduct& product) {
    return Format("{0}", product.Price);
}

PurchaseFacts OrderFacts(const DataConfig& order) {
    const auto& msg = order.msg;
    return {msg.ValueOr("iap_name"),    msg.ValueOr("product_id"), order.OrderId(),
            msg.ValueOr("currency"),    msg.ValueOr("price"),      msg.ValueOr("mGameExtraParam"),
            msg.ValueOr("product_type")};
}

std::string ObfuscatedAccountId() {
    const std::string userId = KWTools::GetPlayerPrefsString(KWTools::USER_ID, "user_id_null");
    return userId.empty() ? "user_id_IsNullOrEmpty" : userId;
}

const char* Explain(StoreSetupFailure reason) {
    switch (reason) {
        case StoreSetupFailure::PurchasingUnavailable:
            return "Billing disabled! Ask the user if billing is disabled in device settings.";
        case StoreSetupFailure::NoProductsAvailable:
            return "No products available for purchase! Developer configuration error; check product metadata!";
        case StoreSetupFailure::AppNotKnown:
            break;
    }
    return "Is your App correctly uploaded on the relevant publisher console?";
}

}  // namespace

ProductCatalog KWPurchaseProducts::ProductDic() {
    return {{RemoveAds, ProductType::NonConsumable},
            {SpecialGift, ProductType::Consumable},
            {RenewingSubscription, ProductType::Subscription},
            {FixedSubscription, ProductType::Subscription}};
}

// No verification outlives its run, so one that is still marked as under way was cut off.
void KWPurchaseManager::OnInstanceCreate() {
    ResetSaveOrderStatus();
    for (const DataConfig& order : OrderCache::Load()) {
        if (order.isTokenOutOfReach) {
            Log::Error("The order {0} waits for a later start: the key of its purchase token is out of reach",
                       order.OrderId());
        }
    }
}

void KWPurchaseManager::ResetSaveOrderStatus() {
    OrderCache::ResetStates();
}

void KWPurchaseManager::PreInitialize() {
    if (!mServiceInit) {
        Guarded([this] {
            SDKServices::Get().Store.StartServices("production", {this, [this] { mServiceInit = true; }});
        });
    }
    Analytics().mPurchaseInit += [] { Analytics().TrackEvent(KW_PURCHASE_INIT); };
}

void KWPurchaseManager::Initialize() {
    if (IsInitialized()) return;
    ProductCatalog products = KWPurchaseProducts::ProductDic();
    KWExtensions::AddIfNotExists(products, mInitProductDic);
    KWExtensions::AddIfNotExists(products, mAddProductsDic);
    products.erase("");

    IStore& store = SDKServices::Get().Store;
    googlePlayConfiguration = &store.Configuration();
    store.Initialize(products, *this);
}

void KWPurchaseManager::OnInitialized(IStoreController& controller, IStoreExtensions& extensions) {
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    OnGetProductsInfo(controller.Products());
    for (const StoreProduct& product : controller.Products()) {
        KWDebugger::LogDebug("{0}|{1}|{2}|{3}|{4}|{5}", product.Title, product.PriceText, product.Description,
                             product.Currency, product.Id, product.Type);
    }
    inDealFailOrder = false;
    CancelInvoke(&KWPurchaseManager::ReadFailOrderId);
    CheckSubscriptions();
    ReadFailOrderId();
}

void KWPurchaseManager::OnInitializeFailed(StoreSetupFailure reason, const std::string& message) {
    KWDebugger::LogError("{0} {1}", Explain(reason), message);
}

void KWPurchaseManager::AddProducts(const ProductCatalog& products, AddResult callback) {
    mInitProductDic = products;
    if (!IsInitialized()) {
        mAddProductsDic = products;
        Initialize();
        return;
    }
    if (std::exchange(IsFetchingAdditionalProducts, true)) {
        callback(false, "Now fetching additional products，don't call repeatedly");
        return;
    }
    const auto onSuccess = [this, callback] {
        IsFetchingAdditionalProducts = false;
        OnGetProductsInfo(m_StoreController->Products());
        callback(true, "Fetched successfully!");
    };
    const auto onFailure = [this, callback](StoreSetupFailure reason, const std::string& message) {
        IsFetchingAdditionalProducts = false;
        callback(false, Format("Fetching failed for the specified reason: {0}  msg: {1}", reason, message));
    };
    m_StoreController->FetchAdditionalProducts(products, {this, onSuccess}, {this, onFailure});
}

const StoreProduct* KWPurchaseManager::GetProductInfoByID(const std::string& productId) const {
    if (!IsInitialized()) return nullptr;
    const auto& products = m_StoreController->Products();
    const auto found = std::ranges::find(products, productId, &StoreProduct::Id);
    return found == products.end() ? nullptr : &*found;
}

std::string KWPurchaseManager::GetPriceByID(const std::string& productId) const {
    const StoreProduct* product = GetProductInfoByID(productId);
    return product ? product->PriceText : "";
}

bool KWPurchaseManager::IsPurchased(const std::string& productId) const {
    const StoreProduct* product = GetProductInfoByID(productId);
    return product && !product->Receipt.empty();
}

PurchaseFacts KWPurchaseManager::FactsOf(const std::string& productId) const {
    PurchaseFacts facts{.ProductName = mProductName, .ProductID = productId, .GameExtra = mGameExtraParam};
    if (const StoreProduct* product = GetProductInfoByID(productId)) {
        facts.Currency = product->Currency;
        facts.Price = PriceOf(*product);
        facts.ProductType = EnumName(product->Type);
    }
    return facts;
}

void KWPurchaseManager::BuyProductByID(const std::string& productId, const std::string& productName,
                                       const std::string& gameExtra) {
    mProductName = productName;
    mGameExtraParam = gameExtra;
    const PurchaseFacts facts = FactsOf(productId);
    Analytics().IAPBtnClick(KW_IAP_Button_Click_Game, facts);

    if (!IsInitialized()) return FailPurchase(facts, "BuyProductID FAIL. IAP Not initialized or Not add product.");
    if (m_PurchaseInProgress) {
        KWDebugger::LogDebug("The payment is in progress, please do not initiate the payment repeatedly.");
        return;
    }
    if (const StoreProduct* product = GetProductInfoByID(productId); !product || !product->AvailableToPurchase) {
        return FailPurchase(
            facts, "BuyProductID FAIL. Not purchasing product, either is not found or is not available for purchase");
    }

    OnPurchaseBegin();
    m_PurchaseInProgress = true;
    if (googlePlayConfiguration) {
        googlePlayConfiguration->SetObfuscatedAccountId(ObfuscatedAccountId());
        googlePlayConfiguration->SetObfuscatedProfileId(gameExtra);
    }
    m_StoreController->InitiatePurchase(productId);
    Analytics().IAPBtnClick(KW_IAP_Button_Click, facts);
}

void KWPurchaseManager::FailPurchase(const PurchaseFacts& purchase, const std::string& reason) {
    Facade().OnPurchaseDone({"", purchase.ProductName, purchase.ProductID, false, purchase.GameExtra, false});
    Analytics().IAPFail(purchase, reason);
}

void KWPurchaseManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) {
    m_PurchaseInProgress = false;
    PurchaseFacts facts = FactsOf(product.Id);
    facts.Price = product.PriceText;
    FailPurchase(facts, Format("Purchase fail,reason：{0}", reason));
}

void KWPurchaseManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason,
                                         const std::string& message) {
    m_PurchaseInProgress = false;
    FailPurchase(FactsOf(product.Id), Format("Purchase failed callback reason:{0}msg:{1}", reason, message));
}

void KWPurchaseManager::OnDeferredPurchase(const StoreProduct& product) {
    OnPurchaseFailed(product, PurchaseFailure::ExistingPurchasePending, "The purchase was deferred.");
}

void KWPurchaseManager::OnTransactionsRestored(bool success) {
    KWDebugger::LogDebug("Transactions restored: {0}", success);
}

void KWPurchaseManager::DoConfirmPendingPurchaseByID(const std::string& productId) {
    const StoreProduct* product = GetProductInfoByID(productId);
    if (product && product->AvailableToPurchase && std::exchange(m_PurchaseInProgress, false)) {
        m_StoreController->ConfirmPendingPurchase(productId);
    }
}

IStoreListener::Processing KWPurchaseManager::ProcessPurchase(const StoreProduct& product) {
    m_PurchaseInProgress = false;
    const GooglePurchaseData data(product.Receipt);
    const bool hasToken = KWTools::IsAndroid() && data.HasPurchase();
    const std::string& profileId = data.Purchase.obfuscatedProfileId;

    const DataConfig order{.msg = {{"price", PriceOf(product)},
                                   {"product_id", product.Id},
                                   {"iap_name", mProductName},
                                   {"purchase_token", hasToken ? data.Purchase.purchaseToken : ""},
                                   {"order_id", hasToken ? data.Purchase.orderId : data.Receipt.TransactionID},
                                   {"currency", product.Currency},
                                   {"payment_method", PAYMENT_METHOD},
                                   {"product_type", EnumName(product.Type)},
                                   {"mGameExtraParam", profileId.empty() ? mGameExtraParam : profileId}},
                           .buyerId = KWTools::GetPlayerPrefsString(KWTools::USER_ID)};
    PurchaseFacts facts = OrderFacts(order);
    facts.GameExtra = mGameExtraParam;
    Analytics().IAPClientFinish(facts);

    // The store forgets a purchase that it is told is complete, and hands one over again at the next start otherwise.
    const bool isSaved = OrderCache::SaveOrder(order);
    if (!isSaved) mUnsavedOrders.insert_or_assign(order.OrderId(), product.Id);
    VerifyPurchase(order);
    return isSaved ? Processing::Complete : Processing::Pending;
}

void KWPurchaseManager::VerifyPurchase(const DataConfig& order) {
    // The cached state counts, not the record's: the store may hand over an order that the cache is verifying.
    if (OrderCache::Find(order.OrderId()).value_or(order).state != DataState::def) return;
    OrderCache::SetState(order.OrderId(), DataState::deal);

    SDKParams arguments;
    for (const auto& [key, text] : order.msg) arguments[key] = text;
    // The report names the buyer, for whom the back end verifies the order, whoever is signed in now: the back end
    // takes a report of any user's order. One that names no buyer goes to the user signed in, and one that a bind's
    // choice moved to the account that the device went on as. A verified order is reported again for the user signed
    // in, which the device goes on as.
    const bool namesBuyer = !order.buyerId.empty() && !order.isVerified;
    const std::string reporter = namesBuyer
                                     ? OrderMoves::OwnerOf(order.OrderId(), order.buyerId).value_or(order.buyerId)
                                     : KWTools::GetPlayerPrefsString(KWTools::USER_ID);
    if (namesBuyer) arguments["user_id"] = reporter;
    // The token shows that the report is the user's signed in, who takes an order verified for a user deleted since.
    if (reporter == KWTools::GetPlayerPrefsString(KWTools::USER_ID)) {
        arguments["token"] = KWTools::GetProtectedString(KWTools::USER_TOKEN);
    }
    const auto onReply = [this, order, reporter](int code, const std::string& msg, const DataInfo& data) {
        OnVerified(order, reporter, code, msg, data);
    };
    KWServer::Instance().VerifyPurchase(arguments, {this, onReply});
}

void KWPurchaseManager::OnVerified(const DataConfig& order, const std::string& reporter, int code,
                                   const std::string& msg, const DataInfo& data) {
    OrderCache::SetState(order.OrderId(), DataState::def);
    if (order.isVerified) return OnReportedAgain(order, code, data);
    PurchaseFacts facts = OrderFacts(order);
    if (facts.GameExtra.empty()) facts.GameExtra = mGameExtraParam;
    const bool accepted = (code == 0 || code == ORDER_EXISTS) && data.illegal_order == 0;
    // The buyer was deleted, on another device as on this one: the order goes to the user that the device goes on as,
    // whom its next report names.
    if (code == NO_SUCH_USER) OrderCache::ForgetBuyer(reporter);

    if (accepted || msg.find("illegal_order_0") != std::string::npos) {
        Analytics().IAPSuccess(facts, data.environment);
    } else {
        Analytics().IAPFail(
            facts, Format("Purchase service code : {0} msg : {1} dataMsg:{2} illegal_order:{3} environment:{4}", code,
                          msg, data.illegal_msg, data.illegal_order, data.environment));
    }

    // The game hears first and saves the order before it leaves the cache, so that one of the two always holds it.
    const bool isRetried = std::ranges::count(NotRetryCode, code) == 0;
    // The back end says whose it is, since a bind's choice may have moved it while the report was on its way.
    const std::string owner = data.user_id.empty() ? reporter : data.user_id;
    const PurchaseResult result{facts.OrderID,   facts.ProductName,    facts.ProductID, accepted && code == 0,
                                facts.GameExtra, code == ORDER_EXISTS, isRetried,       owner};
    const bool isKept = !Facade().OnPurchaseDone || Facade().OnPurchaseDone(result);
    if (isRetried) return SaveVerifyFailOrderId(order);
    // An order that the store still holds is handed over again at the next start; one that only the cache holds stays
    // there, and is reported again at the next retry or start, when the back end says that it exists.
    const bool isCachedOnly = !mUnsavedOrders.contains(order.OrderId());
    if (!isKept && isCachedOnly) return KeepRetrying();
    const bool isPaid = accepted || code == ORDER_EXISTS;
    // The game holds a paid order until the game server answers its claim, and the cache keeps its receipt until then.
    // A mark that the disk refused leaves the order unverified here, to be reported again.
    if (isPaid && isCachedOnly) return OrderCache::KeepVerified(order.OrderId()) ? ReadFailOrderId() : KeepRetrying();
    RemoveVerifyFailOrderId(order, isPaid);
}

// No purchase of this run, so the analytics hear nothing of it and the game only whose the order is.
void KWPurchaseManager::OnReportedAgain(const DataConfig& order, int code, const DataInfo& data) {
    if (std::ranges::count(NotRetryCode, code) == 0) return SaveVerifyFailOrderId(order);
    const bool accepted = (code == 0 || code == ORDER_EXISTS) && data.illegal_order == 0;
    // An older back end names no user, and then the answer tells nothing.
    if (accepted && !data.user_id.empty() && Facade().OnPurchaseDone) {
        const PurchaseFacts facts = OrderFacts(order);
        const PurchaseResult result{.OrderId = facts.OrderID,
                                    .ProductName = facts.ProductName,
                                    .ProductId = facts.ProductID,
                                    .Success = code == 0,
                                    .GameExtra = facts.GameExtra,
                                    .OrderAlreadyExists = code == ORDER_EXISTS,
                                    .UserId = data.user_id,
                                    .IsReportedAgain = true};
        if (!Facade().OnPurchaseDone(result)) return KeepRetrying();
    }
    mReportsAgain.erase(order.OrderId());
    ReadFailOrderId();
}

void KWPurchaseManager::ReportAgain(const std::string& orderId) {
    const auto order = OrderCache::Find(orderId);
    if (!order || !order->isVerified || !mReportsAgain.insert(orderId).second) return;
    if (!inDealFailOrder) ReadFailOrderId();
}

void KWPurchaseManager::SaveVerifyFailOrderId(const DataConfig& order) {
    if (!OrderCache::Find(order.OrderId())) {
        OrderCache::SaveOrder(order);
        ReadFailOrderId();
    } else if (!std::exchange(inDealFailOrder, true)) {
        InvokeRepeating(&KWPurchaseManager::ReadFailOrderId, 0, RETRY_INTERVAL);
    }
}

void KWPurchaseManager::RemoveVerifyFailOrderId(const DataConfig& order, bool isGranted) {
    OrderCache::Remove(order.OrderId());
    if (const auto unsaved = mUnsavedOrders.find(order.OrderId()); unsaved != mUnsavedOrders.end()) {
        // The game's own copy of a granted order is as unsaved as the cache's was, so the store keeps it: at the next
        // start the back end says that it exists, and the game server, which grants an order id once, is asked again.
        if (!isGranted && m_StoreController) m_StoreController->ConfirmPendingPurchase(unsaved->second);
        mUnsavedOrders.erase(unsaved);
    }
    ReadFailOrderId();
}

// Later, not at once: the save that has just failed would fail again.
void KWPurchaseManager::KeepRetrying() {
    if (!std::exchange(inDealFailOrder, true)) {
        InvokeRepeating(&KWPurchaseManager::ReadFailOrderId, RETRY_INTERVAL, RETRY_INTERVAL);
    }
}

// An order sent without its token would be refused for good, so one whose token is out of reach stays cached. The
// verified orders to report again follow the unverified ones.
void KWPurchaseManager::ReadFailOrderId() {
    std::vector<DataConfig> orders = OrderCache::Load();
    const std::size_t unverified = orders.size();
    std::erase_if(mReportsAgain, [](const std::string& orderId) {
        const auto order = OrderCache::Find(orderId);
        return !order || !order->isVerified;
    });
    for (const DataConfig& order : OrderCache::Verified()) {
        if (mReportsAgain.contains(order.OrderId())) orders.push_back(order);
    }
    const auto order = std::ranges::find(orders, false, &DataConfig::isTokenOutOfReach);
    if (order == orders.end()) {
        inDealFailOrder = false;
        CancelInvoke(&KWPurchaseManager::ReadFailOrderId);
        return;
    }
    VerifyPurchase(*order);
    if (order - orders.begin() < static_cast<std::ptrdiff_t>(unverified)) {
        Analytics().IAPCacheOrder(OrderFacts(*order), order->msg.ValueOr("purchase_token"));
    }
}

std::vector<StoreProduct> KWPurchaseManager::GetSubscriptionInfo() const {
    std::vector<StoreProduct> owned;
    if (!IsInitialized()) return owned;
    std::ranges::copy_if(m_StoreController->Products(), std::back_inserter(owned), [](const StoreProduct& product) {
        return product.AvailableToPurchase && product.Type == ProductType::Subscription && !product.Receipt.empty();
    });
    return owned;
}

void KWPurchaseManager::CheckSubscriptions() try {
    OrderedMap<std::string, SDKParams> orders;
    for (const StoreProduct& product : GetSubscriptionInfo()) {
        const GooglePurchaseData data(product.Receipt);
        if (!data.HasPurchase()) {
            KWDebugger::LogWarning("The receipt of the subscription {0} cannot be used", product.Id);
            continue;
        }
        orders[data.Purchase.productId] = {{"product_type", EnumName(product.Type)},
                                           {"product_id", data.Purchase.productId},
                                           {"order_id", data.Purchase.orderId},
                                           {"currency", product.Currency},
                                           {"price", PriceOf(product)},
                                           {"purchase_token", data.Purchase.purchaseToken},
                                           {"payment_method", PAYMENT_METHOD}};
    }
    for (const auto& [productId, order] : orders) {
        KWServer::Instance().CheckOrder(order, [id = productId](int code, const std::string&, const DataInfo& data) {
            Facade().OnCheckSubscribeValidity(id, code == 0 && data.illegal_order == 0);
        });
    }
} catch (const std::exception& error) {
    KWDebugger::LogError("The subscriptions cannot be checked: {0}", error.what());
    Facade().OnCheckSubscribeValidity("", false);
}

bool KWPurchaseManager::CheckIfProductIsAvailableForSubscriptionManagerC(const std::string& receipt) {
    const std::string store = TextOf(JsonOrNull(receipt), "Store");
    if (store != "GooglePlay") return store == "AppleAppStore" || store == "AmazonApps" || store == "MacAppStore";
    const Json payload = JsonOrNull(GooglePurchaseData(receipt).Purchase.developerPayload);
    return payload.contains("is_free_trial") && payload.contains("has_introductory_price_trial");
}

void KWPurchaseManager::RestorePurchases() {
    if (!IsInitialized()) {
        Facade().OnRestoreDone(false);
        KWDebugger::LogDebug("RestorePurchases FAIL. Not initialized.");
    } else if (KWTools::IsApple()) {
        mIsRestoring = true;
        const auto onRestored = [this](bool result) {
            mIsRestoring = false;
            Facade().OnRestoreDone(result);
        };
        m_StoreExtensionProvider->RestoreTransactions({this, onRestored});
    } else {
        KWDebugger::LogDebug("RestorePurchases FAIL. Not supported on this platform. Current = {0}",
                             KWTools::PlatformName());
    }
}

}  // namespace threefold
