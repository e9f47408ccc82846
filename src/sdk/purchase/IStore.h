#pragma once

#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"

namespace threefold {

BOOST_DEFINE_ENUM_CLASS(ProductType, Consumable, NonConsumable, Subscription)
BOOST_DEFINE_ENUM_CLASS(StoreSetupFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)
BOOST_DEFINE_ENUM_CLASS(PurchaseFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
                        UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

using ProductCatalog = OrderedMap<std::string, ProductType>;

struct StoreProduct {
    std::string Id;
    ProductType Type = ProductType::Consumable;
    bool AvailableToPurchase = false;
    std::string Title;
    std::string Description;
    double Price = 0;
    std::string PriceText;
    std::string Currency;
    // Empty unless the product is owned or has just been paid for.
    std::string Receipt;
};

// The store once it is set up.
class IStoreController {
public:
    using FetchFailure = Delegate<void(StoreSetupFailure, const std::string& message)>;

    virtual ~IStoreController() = default;

    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual void FetchAdditionalProducts(const ProductCatalog& products, Action onSuccess, FetchFailure onFailure) = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

// What only some platforms' stores offer.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    virtual void RestoreTransactions(Delegate<void(bool)> done) = 0;
};

// Texts that the store writes into the next purchase.
class IStoreConfiguration {
public:
    virtual ~IStoreConfiguration() = default;
    virtual void SetObfuscatedAccountId(const std::string& id) = 0;
    virtual void SetObfuscatedProfileId(const std::string& id) = 0;
};

// Hears from the store, on the main thread.
class IStoreListener {
public:
    // The store hands a paid purchase over at every start until it has been answered with Complete.
    enum class Processing { Complete, Pending };

    virtual ~IStoreListener() = default;

    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(StoreSetupFailure reason, const std::string& message) = 0;
    virtual Processing ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason, const std::string& message) = 0;
};

// The in-app purchase service.
class IStore {
public:
    virtual ~IStore() = default;

    virtual void StartServices(const std::string& environment, Action done) = 0;
    virtual IStoreConfiguration& Configuration() = 0;
    virtual void Initialize(const ProductCatalog& products, IStoreListener& listener) = 0;
};

}  // namespace threefold
