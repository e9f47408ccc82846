/*
 * Game calls arrive here and go on to the account, advert, analytics or purchase manager, or
 * straight to the phone bridge. The creation hook records the start times and loads the
 * configuration before the game can use the object; InitializeSdk then starts the managers in a
 * fixed order. Little state is kept: whether that start has run, and the login type of the last
 * bind, which a forced bind needs. Results come back through the callbacks passed along.
 */
#include "sdk/core/KWSDKManager.h"

#include "engine/app/Application.h"
#include "sdk/account/KWAccountManager.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWLoadConfig.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/debug/KWDebugMenu.h"
#include "sdk/purchase/KWPurchaseManager.h"

namespace threefold {
namespace {

// This and the four helpers below look their object up at every call, so the facade holds no
// reference that could outlive it.
KWAccountManager& Account() {
    return KWAccountManager::Instance();
}
KWAdsManager& Ads() {
    return KWAdsManager::Instance();
}
KWAnalyticsManager& Analytics() {
    return KWAnalyticsManager::Instance();
}
KWPurchaseManager& Purchases() {
    return KWPurchaseManager::Instance();
}
IKWNative& Bridge() {
    return KWNativeInterface::Instance();
}

}  // namespace

// Called by KWSingleton when the component awakes, so the configuration is loaded before the first
// operation is passed on.
void KWSDKManager::OnInstanceCreate() {
    // The first opening is written only while its key is missing and so keeps its value over later
    // starts; the time below is overwritten at each start.
    if (!KWTools::HasKey(KWTools::FIRST_TIME_OPEN_GAME)) KWTools::SaveTimestamp(KWTools::FIRST_TIME_OPEN_GAME);
    KWTools::SaveTimestamp(KWTools::APP_TIME_OPEN_GAME);
    KWDebugMenu::Instance().InitDebugMenu();
    // The configuration is chosen by the bundle id, which only the phone side knows, so this step
    // needs the bridge.
    KWLoadConfig::LoadSDKConfig(Bridge().GetBundleId());
}

void KWSDKManager::InitializeSdk(const Action& callback) {
    // The flag is set only after all four steps below. If one of them throws, it stays false and
    // the next call runs them again from the first.
    if (isInit) return;
    // Purchases start in two halves, one before adverts and analytics and one after them. Keep
    // both places when adding a manager.
    Purchases().PreInitialize();
    Ads().InitializeSdk();
    Analytics().InitializeSdk();
    Purchases().Initialize();
    // Set before the callback, so that a callback which calls InitializeSdk again returns at once
    // instead of starting everything twice.
    isInit = true;
    callback();
    // The log line carries the mask in place of the mediation key, so the key itself stays out of
    // the log.
    KWDebugger::LogDebug("Initialization: {0} mediation key: {1}", KWStaticParams::Instance().Initialization,
                         KWDebugger::MASK);
}

void KWSDKManager::ShowRewardedAd(const std::string& position, Delegate<void(bool)> onReward, Action onFail,
                                  bool useSDKToast, const std::string& toastText) {
    Ads().ShowRewardedAd(position, onReward, onFail, useSDKToast, toastText);
}

void KWSDKManager::ShowRewardedAd(KWRVPositionName position, Delegate<void(bool)> onReward, Action onFail,
                                  bool useSDKToast, const std::string& toastText) {
    Ads().ShowRewardedAd(position, onReward, onFail, useSDKToast, toastText);
}

void KWSDKManager::ShowInterstitial(KWIVPositionName position, KWIVADType type, Action onClose) {
    Ads().ShowInterstitial(position, type, onClose);
}

void KWSDKManager::ShowInterstitial(const std::string& position, KWIVADType type, Action onClose) {
    Ads().ShowInterstitial(position, type, onClose);
}

bool KWSDKManager::IsRewardedAdReady() {
    return Ads().IsRewardedAdReady();
}

bool KWSDKManager::IsInterstitialReady() {
    return Ads().IsInterstitialReady();
}

// Asks the advert manager, not the bridge's method of the same name.
bool KWSDKManager::IsNativeAdReady() {
    return Ads().IsNativeReady();
}

void KWSDKManager::ShowBanner(BannerPosition position) {
    Ads().ShowBanner(position);
}

void KWSDKManager::HideBanner() {
    Ads().HideBanner();
}

void KWSDKManager::ShowNative(Node& rect, Camera* camera, const std::string& position) {
    Ads().ShowNative(rect, camera, position);
}

void KWSDKManager::RemoveNative() {
    Ads().RemoveNative();
}

// Switches the logs of adverts and analytics together; the account and purchase managers are not
// told.
void KWSDKManager::SetLogEnable(bool enable) {
    Ads().SetLogEnable(enable);
    Analytics().SetLogEnable(enable);
}

void KWSDKManager::LogEvent(const std::string& eventName, TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, platform);
}

void KWSDKManager::LogEvent(const std::string& eventName, const std::string& key, const SDKValue& value,
                            TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, key, value, platform);
}

void KWSDKManager::LogEvent(const std::string& eventName, const std::string& key1, const SDKValue& value1,
                            const std::string& key2, const SDKValue& value2, TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, key1, value1, key2, value2, platform);
}

void KWSDKManager::LogEvent(const std::string& eventName, const SDKParams& params, TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, params, platform);
}

// Turns the number into text, so that level 7 and level "7" take the same path and are reported
// alike.
void KWSDKManager::LevelEnter(int level, const SDKParams& params) {
    LevelEnter(std::to_string(level), params);
}

void KWSDKManager::LevelEnter(const std::string& level, const SDKParams& params) {
    Analytics().LevelEnter(level, params);
}

void KWSDKManager::LevelEnd(int level, StageResult result, const SDKParams& params) {
    LevelEnd(std::to_string(level), result, params);
}

void KWSDKManager::LevelEnd(const std::string& level, StageResult result, const SDKParams& params) {
    Analytics().LevelEnd(level, result, params);
}

void KWSDKManager::LogRewardBtnShow(KWRVPositionName position) {
    Analytics().LogRewardBtnShow(position);
}

void KWSDKManager::LogIAPBtnShow(const std::string& productName, const std::string& productId) {
    // Null when the store has no such product. The event is still sent then, with an empty
    // currency and whatever price text GetPriceByID gives.
    const StoreProduct* product = GetProductInfoByID(productId);
    Analytics().IAPBtnShow({.ProductName = productName,
                            .ProductID = productId,
                            .Currency = product ? product->Currency : "",
                            .Price = GetPriceByID(productId)});
}

void KWSDKManager::LogCheckingOrder(const std::string& productName, const std::string& productId,
                                    const std::string& orderId, const std::string& extra1, const std::string& extra2) {
    // The purchase manager supplies what it knows of the product, and the caller's name, order id
    // and first extra are then written over it. The second extra is no part of the facts and
    // travels beside them.
    PurchaseFacts facts = Purchases().FactsOf(productId);
    facts.ProductName = productName;
    facts.OrderID = orderId;
    facts.GameExtra = extra1;
    Analytics().IAPCheckingOrder(facts, extra2);
}

void KWSDKManager::SetSuperProperties(const SDKParams& properties) {
    Analytics().SetSuperProperties(properties);
}

void KWSDKManager::SetUserProperties(const SDKParams& properties, bool setOnce) {
    Analytics().SetUserProperties(properties, setOnce);
}

std::string KWSDKManager::GetRemoteConfigStr(const std::string& key, const std::string& defaultValue) {
    return Analytics().GetRemoteConfigStr(key, defaultValue);
}

int KWSDKManager::GetRemoteConfigInt(const std::string& key, int defaultValue) {
    return Analytics().GetRemoteConfigInt(key, defaultValue);
}

bool KWSDKManager::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
    return Analytics().GetRemoteConfigBool(key, defaultValue);
}

void KWSDKManager::BuyProductByID(const std::string& productId, const std::string& productName,
                                  const std::string& gameExtra) {
    Purchases().BuyProductByID(productId, productName, gameExtra);
}

void KWSDKManager::RestorePurchases() {
    Purchases().RestorePurchases();
}

void KWSDKManager::AddProducts(const ProductCatalog& products) {
    Purchases().AddProducts(products);
}

// Adds to the listeners already there, unlike the Set methods of the header, which replace.
void KWSDKManager::OnGetProductsInfo(Delegate<void(const std::vector<StoreProduct>&)> listener) {
    Purchases().OnGetProductsInfo += listener;
}

const StoreProduct* KWSDKManager::GetProductInfoByID(const std::string& productId) {
    return Purchases().GetProductInfoByID(productId);
}

std::string KWSDKManager::GetPriceByID(const std::string& productId) {
    return Purchases().GetPriceByID(productId);
}

void KWSDKManager::Login(KWLoginType type, LoginCallback callback) {
    Account().Login(type, callback);
}

void KWSDKManager::AutoLogin(LoginCallback callback) {
    Account().AutoLogin(callback);
}

bool KWSDKManager::IsCanAutoLogin() {
    return Account().IsCanAutoLogin();
}

KWLoginType KWSDKManager::GetAccountType() {
    return Account().GetAccountType();
}

const std::optional<UserInfo>& KWSDKManager::GetCurrAccountInfo() {
    return Account().GetCurrUserInfo();
}

std::vector<KWLoginType> KWSDKManager::AvailableLoginChannelList() {
    return Account().AvailableLoginChannelList();
}

void KWSDKManager::BindAccount(KWLoginType type, BindCallback callback) {
    // Remembered because a conflict is settled later by ForceBindAccount, which is given a user id
    // but no login type. It is stored before the request, so even a bind that fails leaves its
    // type here.
    bindLoginType = type;
    BindAccount(type, KWBindType::NO_FORCE, "", callback);
}

void KWSDKManager::ForceBindAccount(const std::string& userId, BindCallback callback,
                                    std::vector<std::string> heldOrders) {
    // Uses the type of the latest BindAccount. After a bind with one type and then another, the
    // second is the one forced.
    BindAccount(bindLoginType, KWBindType::FORCE, userId, callback, std::move(heldOrders));
}

void KWSDKManager::Logout(Action callback) {
    Account().Logout(callback);
}

void KWSDKManager::DeleteAccount(DeleteCallback callback) {
    Account().DeleteAccount(callback);
}

void KWSDKManager::CheckSensitiveWords(const std::string& text, SensitiveType type,
                                       Delegate<void(bool, const std::string&)> callback, SensitiveAppType appType) {
    // Goes to the text checking service directly; no manager takes part.
    KWSensitive::Instance().CheckSensitiveWords(text, type, callback, appType);
}

// This and the bridge calls below do nothing on a platform whose bridge does not override them.
void KWSDKManager::ShowToast(const std::string& message) {
    Bridge().ShowToast(message);
}

// The caller gets no result: the phone side's answer ends in KWNativeCallback.
void KWSDKManager::Review() {
    Bridge().NativeReview();
}

void KWSDKManager::ShowRewardLoadingView(int seconds) {
    Bridge().ShowLoadingView(seconds);
}

void KWSDKManager::HideRewardLoadingView() {
    Bridge().HideLoadingView();
}

void KWSDKManager::Shake(int type, float intensity) {
    Bridge().Shake(type, intensity);
}

void KWSDKManager::OpenPrivacy() {
    const std::string& url = KWStaticParams::Instance().PrivacyUrl;
    // The address is empty when the configuration names none; the call then ends without opening
    // or reporting anything.
    if (!url.empty()) Application::Current().OpenUrl(url);
}

// Both public ways of binding end here and differ only in the force flag, the user id and the held
// orders. The orders are taken by value and moved on, so the list is not copied again.
void KWSDKManager::BindAccount(KWLoginType type, KWBindType isForce, const std::string& userId, BindCallback callback,
                               std::vector<std::string> heldOrders) {
    Account().BindAccount(type, isForce, userId, callback, std::move(heldOrders));
}

}  // namespace threefold
