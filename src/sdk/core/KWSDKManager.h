/*
 * Gives the game one object for adverts, analytics, purchases, accounts and small phone services.
 * The game sets its listeners, calls InitializeSdk once, and then uses the operations, which are
 * passed on to their managers. Outcomes reach the game either through a callback given with the
 * call or through the public delegates, which stay set between calls. Binding an account is the
 * one exchange with an order of its own: a forced bind builds on the ordinary bind before it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/account/AccountTypes.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/KWSingleton.h"
#include "sdk/core/SDKValue.h"
#include "sdk/purchase/IStore.h"
#include "sdk/purchase/PurchaseResult.h"
#include "sdk/server/KWSensitive.h"

namespace threefold {

// A declaration is enough, since cameras are only passed on by pointer here.
class Camera;

// The facade of the publishing SDK: starts it, and passes each operation to the manager that owns it.
class KWSDKManager : public KWSingleton<KWSDKManager> {
public:
    using SubscribeValidity = Delegate<void(const std::string& productId, bool valid)>;
    using UserSource = Delegate<void(bool isOrganic, const std::string& network)>;

    // The delegates of this group are public, so a listener can also be added with += beside one
    // that is already set.
    SubscribeValidity OnCheckSubscribeValidity;
    PurchaseDone OnPurchaseDone;
    Delegate<void(bool)> OnRestoreDone;
    // False when an advert takes the screen, true when it gives it back.
    Delegate<void(bool)> SetGameFocusListener;
    // Whether the remote configuration was fetched and activated.
    Delegate<void(bool)> SetFirebaseFetchDataAsyncSuccess;
    UserSource OnUserSourceListenerCallback;

    // These four setters replace what was there: after two calls only the second callback is left.
    void SetOnPurchaseDone(PurchaseDone callback) { OnPurchaseDone = callback; }
    void SetOnCheckSubscribeValidity(SubscribeValidity callback) { OnCheckSubscribeValidity = callback; }
    void SetRestoreDone(Delegate<void(bool)> callback) { OnRestoreDone = callback; }
    void SetUserSourceListenerCallback(UserSource callback) { OnUserSourceListenerCallback = callback; }

    // Calls back before any service has answered. A second call does nothing, and does not call back.
    void InitializeSdk(const Action& callback = {});

    void ShowRewardedAd(const std::string& position, Delegate<void(bool)> onReward, Action onFail, bool useSDKToast,
                        const std::string& toastText);
    void ShowRewardedAd(KWRVPositionName position, Delegate<void(bool)> onReward, Action onFail, bool useSDKToast,
                        const std::string& toastText);
    // The close callback may be left out, whereas a rewarded advert has to be given both of its
    // callbacks.
    void ShowInterstitial(KWIVPositionName position, KWIVADType type, Action onClose = {});
    void ShowInterstitial(const std::string& position, KWIVADType type, Action onClose = {});
    bool IsRewardedAdReady();
    bool IsInterstitialReady();
    bool IsNativeAdReady();
    void ShowBanner(BannerPosition position);
    void HideBanner();
    void ShowNative(Node& rect, Camera* camera, const std::string& position);
    void RemoveNative();

    void SetLogEnable(bool enable);
    // Without a platform the event goes out under TrackEventPlatform::All; name one to narrow it.
    void LogEvent(const std::string& eventName, TrackEventPlatform platform = TrackEventPlatform::All);
    void LogEvent(const std::string& eventName, const std::string& key, const SDKValue& value,
                  TrackEventPlatform platform = TrackEventPlatform::All);
    void LogEvent(const std::string& eventName, const std::string& key1, const SDKValue& value1,
                  const std::string& key2, const SDKValue& value2,
                  TrackEventPlatform platform = TrackEventPlatform::All);
    void LogEvent(const std::string& eventName, const SDKParams& params,
                  TrackEventPlatform platform = TrackEventPlatform::All);
    // The overloads with a number report the same as those with its text, so a game may mix them.
    void LevelEnter(int level, const SDKParams& params);
    void LevelEnter(const std::string& level, const SDKParams& params);
    void LevelEnd(int level, StageResult result, const SDKParams& params);
    void LevelEnd(const std::string& level, StageResult result, const SDKParams& params);
    void LogRewardBtnShow(KWRVPositionName position);
    // May be called before the store knows the product; the currency is then reported empty.
    void LogIAPBtnShow(const std::string& productName, const std::string& productId);
    void LogCheckingOrder(const std::string& productName, const std::string& productId, const std::string& orderId,
                          const std::string& extra1, const std::string& extra2);
    void SetSuperProperties(const SDKParams& properties);
    void SetUserProperties(const SDKParams& properties, bool setOnce);
    std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
    int GetRemoteConfigInt(const std::string& key, int defaultValue);
    bool GetRemoteConfigBool(const std::string& key, bool defaultValue);

    void BuyProductByID(const std::string& productId, const std::string& productName, const std::string& gameExtra);
    void RestorePurchases();
    void AddProducts(const ProductCatalog& products);
    // Adds a listener and offers no way to take it back, so what it captures has to stay valid.
    void OnGetProductsInfo(Delegate<void(const std::vector<StoreProduct>&)> listener);
    // Null for a product that is not known, so check the result before use. The object is not the
    // caller's to delete.
    const StoreProduct* GetProductInfoByID(const std::string& productId);
    std::string GetPriceByID(const std::string& productId);

    void Login(KWLoginType type, LoginCallback callback);
    void AutoLogin(LoginCallback callback = {});
    bool IsCanAutoLogin();
    KWLoginType GetAccountType();
    // Holds no value when there is no account information. As this is a reference, copy it if it
    // has to outlast a later change of account.
    const std::optional<UserInfo>& GetCurrAccountInfo();
    std::vector<KWLoginType> AvailableLoginChannelList();
    // Also fixes the login type that a following ForceBindAccount uses.
    void BindAccount(KWLoginType type, BindCallback callback);
    // Settles a conflict of the last BindAccount in favour of that account. When it is another than the one signed in,
    // the game's orders held for the one signed in, `heldOrders`, go with the device to it.
    void ForceBindAccount(const std::string& userId, BindCallback callback, std::vector<std::string> heldOrders = {});
    void Logout(Action callback = {});
    void DeleteAccount(DeleteCallback callback);
    void CheckSensitiveWords(const std::string& text, SensitiveType type,
                             Delegate<void(bool, const std::string&)> callback, SensitiveAppType appType);

    void ShowToast(const std::string& message);
    void Review();
    void ShowRewardLoadingView(int seconds);
    void HideRewardLoadingView();
    void Shake(int type, float intensity);
    // Does nothing when the configuration names no privacy page.
    void OpenPrivacy();

protected:
    // Protected because KWSingleton calls it while creating the object; the game has no need to.
    void OnInstanceCreate() override;

private:
    // The common end of both public binds. The bind type as second parameter is what tells this
    // overload from the public one.
    void BindAccount(KWLoginType type, KWBindType isForce, const std::string& userId, BindCallback callback,
                     std::vector<std::string> heldOrders = {});

    // Guards against a second start. Nothing sets it back, so the managers are started at most
    // once per object.
    bool isInit = false;
    // The type of the last BindAccount, and the guest type until there was one.
    KWLoginType bindLoginType = KWLoginType::LOGIN_BY_GUESTER;
};

}  // namespace threefold
