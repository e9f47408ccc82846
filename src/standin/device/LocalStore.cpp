/*
 * Runs a purchase from the product list to its completion, with receipts in the device's storage.
 * Initialize lists products and then hands over what is still pending. InitiatePurchase checks the
 * product and asks through the sheet, Pay writes a pending receipt, and HandOverPending gives it
 * to the listener. ConfirmPendingPurchase ends it by erasing that receipt, after storing an owned
 * one for anything that is not consumable. The stored receipts carry an open purchase across a
 * restart.
 */
#include "standin/device/LocalStore.h"

#include <algorithm>
#include <utility>

#include "data/tables/EconomyTables.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/crypto/Crypto.h"
#include "sdk/core/SDKSettings.h"
#include "sdk/purchase/GooglePurchaseJson.h"
#include "sdk/purchase/KWPurchaseManager.h"
#include "standin/device/DeviceScreens.h"
#include "standin/device/DeviceSettings.h"

namespace threefold::standin {
namespace {

// The price in cents of products that the mall table does not have, shown as $0.99.
constexpr int SDK_PRODUCT_CENTS = 99;
constexpr auto SWITCHED_OFF = "The store is switched off in the device's settings.";

// Receipts are stored by product: it cannot be bought again while its last purchase is open.
std::string PendingKey(const std::string& productId) {
    return "store/pending/" + productId;
}

// Holds the receipt of a completed purchase that is not consumable. List reads it back at the next
// start.
std::string OwnedKey(const std::string& productId) {
    return "store/owned/" + productId;
}

StoreProduct Listing(const std::string& id, ProductType type) {
    const TableMall& mall = TableMall::Instance();
    const auto row = std::ranges::find(mall, id, &DataMall::ProductID);
    const bool isInMall = row != mall.end();
    // The table's prices are in cents: 499 becomes 4.99 and is shown as "$4.99".
    const double price = (isInMall ? row->MoneyNum : SDK_PRODUCT_CENTS) / 100.0;
    // An id found in neither place still gets a listing, but one that is not available, so that a
    // failure can be reported with a product.
    const bool isKnown = isInMall || KWPurchaseProducts::ProductDic().contains(id);
    return {id, type, isKnown, isInMall ? row->Name : id, "", price, Format("${0:F2}", price), "USD", ""};
}

}  // namespace

std::string LocalStore::TokenOf(const std::string& orderId, const std::string& productId) {
    // The line break keeps the two parts apart: without it, order "A1" with product "2b" would
    // sign the same text as "A12" with "b".
    return crypto::HmacSha256Hex(DeviceSettings::Instance().StoreKey, orderId + '\n' + productId);
}

void LocalStore::Initialize(const ProductCatalog& products, IStoreListener& listener) {
    mListener = &listener;
    // Listed before the check below, so the products of an overlapping set-up are there when the
    // shared answer comes. That answer goes to the listener given last.
    List(products);
    if (std::exchange(mIsSettingUp, true)) return;
    mDevice.Later([this] {
        // Cleared before the listener is told, so that it can start a new set-up from its own
        // failure notice.
        mIsSettingUp = false;
        if (!DeviceSettings::Instance().StoreAvailable)
            return mListener->OnInitializeFailed(StoreSetupFailure::PurchasingUnavailable, SWITCHED_OFF);
        mListener->OnInitialized(*this, *this);
        // Comes after OnInitialized, which gives the listener the controller it needs to confirm a
        // purchase.
        HandOverPending();
    });
}

void LocalStore::FetchAdditionalProducts(const ProductCatalog& products, Action onSuccess, FetchFailure onFailure) {
    // The catalogue is captured by value, since the caller's own may be gone when this runs.
    mDevice.Later([=, this] {
        if (!DeviceSettings::Instance().StoreAvailable)
            return onFailure(StoreSetupFailure::PurchasingUnavailable, SWITCHED_OFF);
        List(products);
        onSuccess();
        // Pending receipts are looked up by listed product, so one for a newly listed product can
        // be handed over only now.
        HandOverPending();
    });
}

void LocalStore::List(const ProductCatalog& products) {
    for (const auto& [id, type] : products) {
        // A product listed before keeps its entry and its receipt.
        if (std::ranges::count(mProducts, id, &StoreProduct::Id) > 0) continue;
        mProducts.emplace_back(Listing(id, type)).Receipt = mDevice.Storage().Get(OwnedKey(id)).value_or("");
    }
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    const auto listed = std::ranges::find(mProducts, productId, &StoreProduct::Id);
    // A copy, because the list can grow or change while the sheet is open.
    const StoreProduct product = listed == mProducts.end() ? Listing(productId, ProductType::Consumable) : *listed;
    const auto fail = [this, product](PurchaseFailure reason) {
        // Failures are reported later as well, so the listener is not called from inside
        // InitiatePurchase.
        mDevice.Later([=, this] { mListener->OnPurchaseFailed(product, reason, EnumName(reason)); });
    };
    if (!DeviceSettings::Instance().StoreAvailable) return fail(PurchaseFailure::PurchasingUnavailable);
    if (listed == mProducts.end() || !product.AvailableToPurchase) return fail(PurchaseFailure::ProductUnavailable);
    if (mDevice.Storage().Has(PendingKey(productId))) return fail(PurchaseFailure::ExistingPurchasePending);
    // Consumables do not get a receipt in the list, so this stops only products that are owned for
    // good.
    if (!product.Receipt.empty()) return fail(PurchaseFailure::DuplicateTransaction);

    StoreSheet::Ask(product, [this, product, fail](bool confirmed) {
        confirmed ? Pay(product) : fail(PurchaseFailure::UserCancelled);
    });
}

void LocalStore::Pay(const StoreProduct& product) {
    GooglePurchaseJson purchase;
    purchase.packageName = SDKSettings::Instance().BundleId;
    purchase.productId = product.Id;
    purchase.purchaseTime = Time::UnixMilliseconds();
    // Eight random bytes make 16 hex digits after the prefix.
    purchase.orderId = "TEST." + ToUpper(crypto::ToHex(crypto::RandomBytes(8)));
    purchase.purchaseToken = TokenOf(purchase.orderId, product.Id);
    purchase.autoRenewing = product.Type == ProductType::Subscription;
    purchase.obfuscatedAccountId = mAccountId;
    purchase.obfuscatedProfileId = mProfileId;

    // The receipt is JSON inside JSON: the purchase is a text in the payload, and the payload is a
    // text in the receipt. A reader has to parse three times.
    const GooglePurchasePayload payload{ToJsonText(purchase), "unsigned"};
    Database& storage = mDevice.Storage();
    // A payment is taken only with its receipt on disk, since the receipt is all that hands it over at a later start.
    if (!storage.Set(PendingKey(product.Id),
                     ToJsonText(GooglePurchaseReceipt{"GooglePlay", purchase.orderId, ToJsonText(payload)}))) {
        (void)storage.Erase(PendingKey(product.Id));  // its failure is reported as it is
        return mDevice.Later([this, product] {
            mListener->OnPurchaseFailed(product, PurchaseFailure::Unknown, "The receipt could not be saved.");
        });
    }
    mDevice.Later([this] { HandOverPending(); });
}

void LocalStore::HandOverPending() {
    // Works on a copy of the list, since the listener may call the store from ProcessPurchase and
    // change the list under the loop.
    for (StoreProduct product : std::vector(mProducts)) {
        const auto receipt = mDevice.Storage().Get(PendingKey(product.Id));
        if (!receipt) continue;
        product.Receipt = *receipt;
        // With another answer the purchase stays pending until the listener confirms it, and is
        // offered again at the next hand-over.
        if (mListener->ProcessPurchase(product) == IStoreListener::Processing::Complete)
            ConfirmPendingPurchase(product.Id);
    }
}

void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
    Database& storage = mDevice.Storage();
    const auto receipt = storage.Get(PendingKey(productId));
    const auto product = std::ranges::find(mProducts, productId, &StoreProduct::Id);
    // Once the receipt is erased, confirming the same product again ends here.
    if (!receipt || product == mProducts.end()) return;
    // Without its owned receipt on disk, a product would be on sale again at the next start, so it stays pending.
    if (product->Type != ProductType::Consumable && !storage.Set(OwnedKey(productId), product->Receipt = *receipt))
        return;
    // A receipt still pending on disk is handed over again at the next start, and the back end knows its order.
    (void)storage.Erase(PendingKey(productId));
}

void LocalStore::RestoreTransactions(Delegate<void(bool)> done) {
    // There is nothing to hand over: List has already put the owned receipts into the products.
    mDevice.Later([done] { done(true); });
}

}  // namespace threefold::standin
