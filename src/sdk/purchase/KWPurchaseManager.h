#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sdk/core/KWSingleton.h"
#include "sdk/purchase/IStore.h"

namespace threefold {

struct DataConfig;
struct DataInfo;
struct PurchaseFacts;

// The SDK's own products, registered before the game's.
struct KWPurchaseProducts {
    static constexpr auto RemoveAds = "com.quillmere.removeads";
    static constexpr auto SpecialGift = "com.quillmere.vessaspecialgift";
    static constexpr auto RenewingSubscription = "com.quillmere.test1";
    static constexpr auto FixedSubscription = "com.quillmere.test2";

    static ProductCatalog ProductDic();
};

// Sells through the store, and reports a purchase as done only once the back end has verified it. The store's
// transaction is completed as soon as the order is on disk, and from then on the order cache keeps a paid order from
// being lost; an order that cannot be saved stays with the store until the back end settles it.
class KWPurchaseManager : public KWSingleton<KWPurchaseManager>, public IStoreListener {
public:
    using AddResult = Delegate<void(bool, const std::string&)>;

    Delegate<void(const std::vector<StoreProduct>&)> OnGetProductsInfo;
    Action OnPurchaseBegin;

    void PreInitialize();
    void Initialize();
    // Before the store is ready the products join its set-up, and the callback is not called.
    void AddProducts(const ProductCatalog& products, AddResult callback = {});

    // Null before the store is ready and for a product that it does not list. Not to be kept.
    const StoreProduct* GetProductInfoByID(const std::string& productId) const;
    std::string GetPriceByID(const std::string& productId) const;
    bool IsPurchased(const std::string& productId) const;
    // What the store says of a product, under the name and the extra text of the last purchase.
    PurchaseFacts FactsOf(const std::string& productId) const;

    void BuyProductByID(const std::string& productId, const std::string& productName, const std::string& gameExtra);
    void DoConfirmPendingPurchaseByID(const std::string& productId);
    void RestorePurchases();
    bool IsRestoring() const { return mIsRestoring; }
    // The account that the game holds the verified order for may be gone: its kept receipt is reported again for the
    // user signed in, whom the back end gives an unclaimed order of a user that it deleted, and the game is told whose
    // the order is then. Tried again, as an unverified order is, until the back end answers.
    void ReportAgain(const std::string& orderId);
    void ResetSaveOrderStatus();

    // The subscriptions that the player owns.
    std::vector<StoreProduct> GetSubscriptionInfo() const;
    static bool CheckIfProductIsAvailableForSubscriptionManagerC(const std::string& receipt);

    void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) override;
    void OnInitializeFailed(StoreSetupFailure reason, const std::string& message) override;
    Processing ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason, const std::string& message) override;
    // For stores that can put a purchase off or restore one by themselves.
    void OnDeferredPurchase(const StoreProduct& product);
    void OnTransactionsRestored(bool success);

protected:
    void OnInstanceCreate() override;

private:
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
    void FailPurchase(const PurchaseFacts& purchase, const std::string& reason);
    void CheckSubscriptions();

    void VerifyPurchase(const DataConfig& order);
    void OnVerified(const DataConfig& order, const std::string& reporter, int code, const std::string& msg,
                    const DataInfo& data);
    void OnReportedAgain(const DataConfig& order, int code, const DataInfo& data);
    void SaveVerifyFailOrderId(const DataConfig& order);
    void RemoveVerifyFailOrderId(const DataConfig& order, bool isGranted);
    void ReadFailOrderId();
    void KeepRetrying();

    IStoreController* m_StoreController = nullptr;
    IStoreExtensions* m_StoreExtensionProvider = nullptr;
    IStoreConfiguration* googlePlayConfiguration = nullptr;
    ProductCatalog mInitProductDic;
    ProductCatalog mAddProductsDic;
    bool IsFetchingAdditionalProducts = false;
    bool m_PurchaseInProgress = false;
    // Of the last purchase started in this run.
    std::string mProductName;
    std::string mGameExtraParam;
    bool mServiceInit = false;
    bool mIsRestoring = false;
    // The repeating check of the cached orders is running.
    bool inDealFailOrder = false;
    // By order id, the products of the orders that could not be saved, which the store still holds.
    std::map<std::string, std::string> mUnsavedOrders;
    // The verified orders to report again in this run, after the unverified ones.
    std::set<std::string> mReportsAgain;
};

}  // namespace threefold
