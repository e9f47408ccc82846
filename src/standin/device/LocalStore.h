#pragma once

#include <string>
#include <vector>

#include "sdk/purchase/IStore.h"
#include "standin/device/DeviceBase.h"

namespace threefold::standin {

// A store that charges nothing. It lists the mall table's products and the SDK's own, asks through a sheet, and hands
// a paid purchase over at every start until it has been completed.
class LocalStore : public IStore, IStoreConfiguration, IStoreController, IStoreExtensions {
public:
    explicit LocalStore(DeviceBase& device) : mDevice(device) {}

    // The purchase token of an order: its signature under the store's key, which the stand-in back end checks.
    static std::string TokenOf(const std::string& orderId, const std::string& productId);

    void StartServices(const std::string&, Action done) override { mDevice.Later(done); }
    IStoreConfiguration& Configuration() override { return *this; }
    // Set-ups that overlap share one answer.
    void Initialize(const ProductCatalog& products, IStoreListener& listener) override;

private:
    void SetObfuscatedAccountId(const std::string& id) override { mAccountId = id; }
    void SetObfuscatedProfileId(const std::string& id) override { mProfileId = id; }
    const std::vector<StoreProduct>& Products() const override { return mProducts; }
    void FetchAdditionalProducts(const ProductCatalog& products, Action onSuccess, FetchFailure onFailure) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void RestoreTransactions(Delegate<void(bool)> done) override;

    void List(const ProductCatalog& products);
    void Pay(const StoreProduct& product);
    void HandOverPending();

    DeviceBase& mDevice;
    IStoreListener* mListener = nullptr;
    bool mIsSettingUp = false;
    std::vector<StoreProduct> mProducts;
    std::string mAccountId;
    std::string mProfileId;
};

}  // namespace threefold::standin
