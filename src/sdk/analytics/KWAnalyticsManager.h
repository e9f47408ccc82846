/*
 * Declares the singleton that game code calls for events, purchases, ad revenue and remote values,
 * with the method bodies split by topic over several source files. InitializeSdk starts the user
 * service, if it is configured, and the remote fetch, which later sets mFirebaeActivate. That one
 * flag decides both whether events are sent or cached and whether the getters read remote values
 * or defaults. The common attributes are gathered once and shared by both event paths.
 */
#pragma once

#include <optional>
#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/KWSingleton.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

// The methods below take these by reference alone, so declaring the names is enough and their
// headers stay out of this one.
struct AdRecord;
struct NativeCallback;
struct RspGaid;

// The one path to the analytics services and to remote configuration.
class KWAnalyticsManager : public KWSingleton<KWAnalyticsManager> {
public:
    enum class KWRevenueTrackType { AdjustSource, FirebaseSource };

    // Runs once, right after the user analytics service has started.
    Action mPurchaseInit;

    // Does its work on the first call and returns at once on later ones.
    void InitializeSdk();

    void SetSuperProperties(const SDKParams& properties);
    // setOnce asks for a write that keeps a value already there; without it the new value replaces
    // the old.
    void SetUserProperties(const SDKParams& properties, bool setOnce);
    void UserSetOnce(const SDKParams& properties);
    void SetUserId(const std::string& userId);
    void SetLogEnable(bool enable);

    // platform picks the receiver: Firebase, TD, or All for both.
    void TrackEvent(const std::string& eventName, TrackEventPlatform platform = TrackEventPlatform::All);
    void TrackEvent(const std::string& eventName, const std::string& key01, const SDKValue& value01,
                    TrackEventPlatform platform = TrackEventPlatform::All);
    void TrackEvent(const std::string& eventName, const std::string& key01, const SDKValue& value01,
                    const std::string& key02, const SDKValue& value02,
                    TrackEventPlatform platform = TrackEventPlatform::All);
    void TrackEvent(const std::string& eventName, const SDKParams& eventDic,
                    TrackEventPlatform platform = TrackEventPlatform::All);
    // Straight to the event service, without the cache or the common attributes.
    void LogEvent(const std::string& name, const SDKParams& params = {});
    // To the user service alone.
    void Track(const std::string& eventName, const SDKParams& params = {});

    void LevelEnter(const std::string& level, const SDKParams& extraInfos);
    void LevelEnd(const std::string& level, StageResult result, const SDKParams& extraInfos);
    void LogRewardBtnShow(KWRVPositionName position);
    void LogRewardBtnShow(const std::string& position);
    void LogRewardBtnClick(const std::string& position);

    void InitAdjust();
    void ADJTrackEvent(const std::string& adjEvent, KWAdjustEvent kwEvent);
    // Call it for each new count, because the event goes out only when times equals the threshold.
    void ADJRVShowTimeEvent(int times);

    // KWAnalyticsPurchases.cpp
    void IAPBtnShow(const PurchaseFacts& purchase);
    // Takes the event name from the caller, unlike the other purchase events.
    void IAPBtnClick(const std::string& eventName, const PurchaseFacts& purchase);
    void IAPCheckingOrder(const PurchaseFacts& purchase, const std::string& gameExtra02);
    void IAPClientFinish(const PurchaseFacts& purchase);
    // Call once for each completed purchase: every call adds the price to the stored total and
    // raises the purchase count.
    void IAPSuccess(const PurchaseFacts& purchase, const std::string& environment);
    void IAPFail(const PurchaseFacts& purchase, const std::string& failReason);
    void IAPCacheOrder(const PurchaseFacts& purchase, const std::string& purchaseToken);

    // KWAnalyticsRemoteConfig.cpp. Until the values are activated every getter yields its default.
    std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
    // A remote text that is not a number also yields the default.
    int GetRemoteConfigInt(const std::string& key, int defaultValue);
    bool GetRemoteConfigBool(const std::string& key, bool defaultValue);

    // KWAnalyticsRevenue.cpp
    void TrackRevenueEvent(const AdRecord& ad);
    void TrackTopOnRevenueEvent(const AdRecord& ad);
    void TrackRevenueEventAndroid(const NativeCallback& ad);
    void TrackH5RevenueEvent(double mRevenue, const std::string& adFormat);
    std::string GetRevenueTrackSource(KWRevenueTrackType type);

    static std::string ConvertDictionaryToString(const SDKParams& params);

protected:
    void OnApplicationFocus(bool focused) override;

private:
    void PrepareDeviceID();
    void GotDeviceIDCallback(const RspGaid& answer);
    void InitTD();
    void SetInnerUserRegisterTimeProperties();
    void SetInnerPublicProperties();
    void SetNewDeviceEvent();
    void InitFacebook();

    void LogOrCacheEvent(const std::string& name, const SDKParams& params);
    void StartLogCacheEvent();
    void LogFirebaseCacheEvent();
    // Returns a reference to the member, which a nested call can see half filled. Callers join it
    // into a dictionary of their own and leave it unchanged.
    const SDKParams& GetCommonAttribute();
    void TrackLevel(const std::string& event, KWAdjustEvent kind, const std::string& level, SDKParams extraInfos);

    void FB_TrackEvent(const PurchaseFacts& purchase);
    void FirstPurchase();

    void FetchRemoteConfig();
    // completed says only that the fetch came to an end; success is read from the service's last
    // status.
    void FetchComplete(bool completed);
    void OnRemoteConfigActivated();
    // The activated text of a key, reported as used; empty when there is none.
    std::string UseRemoteText(const std::string& key, bool tracked = true);

    // Blocks a second start, and holds back the focus handling until the first one is done.
    bool m_isInitialized = false;
    // Set by OnRemoteConfigActivated; from then on events go out directly.
    bool mFirebaeActivate = false;
    // The first event of each name that came before activation.
    OrderedMap<std::string, SDKParams> m_firebaseCache;
    // Empty means that gathering has not begun.
    SDKParams commonAttributeDic;
};

}  // namespace threefold
