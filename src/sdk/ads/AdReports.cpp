/*
 * Turns the steps of an advert's life into analytics events for rewarded videos and interstitials.
 * The advert type picks one of two constant name tables, and a shared helper adds the origin
 * fields to the loaded and shown events, so both kinds report the same shape under different
 * names. The origin is built first by one of the three AdOrigin factories, which bring mediation,
 * second-network and web adverts to one form. Nothing is kept here between calls: the caller
 * supplies the load start time and the position.
 */
#include "sdk/ads/AdReports.h"

#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

struct Names {
    const char* StartLoad;
    const char* Loaded;
    const char* LoadFailed;
    const char* Show;
    const char* ShowFailed;
    const char* CounterKey;
    const char* CounterProperty;
    KWAdjustEvent Attribution;
};

// Filled by position, so the order must follow the fields of Names. Most of them are plain
// strings, and a swap would compile and send events under the wrong name.
constexpr Names REWARDED{KW_RV_Start_Load,    KW_RV_Loaded,          KW_RV_Fail_Loaded,
                         KW_RV_Show,          KW_RV_ShowFail,        KWTools::REWARD_PLAY_COUNT,
                         "total_rv_ad_times", KWAdjustEvent::RV_Show};
constexpr Names INTERSTITIAL{KW_IV_Start_Load,    KW_IV_Loaded,          KW_IV_Fail_Loaded,
                             KW_IV_Show,          KW_IV_ShowFail,        KWTools::INTER_PLAY_COUNT,
                             "total_iv_ad_times", KWAdjustEvent::IV_Show};

// Every type other than Reward gets the interstitial names, Banner and Native included.
const Names& NamesOf(ADType type) {
    return type == ADType::Reward ? REWARDED : INTERSTITIAL;
}

// The first pair is what differs between events: Loaded passes the elapsed time, Shown the
// position.
void TrackAd(const char* event, const char* firstKey, const SDKValue& firstValue, const AdOrigin& ad) {
    const SDKParams params{
        {firstKey, firstValue}, {"ad_platform", ad.Platform}, {"ad_id", ad.Id}, {"ad_ecpm", ad.Revenue}};
    KWAnalyticsManager::Instance().TrackEvent(event, params);
}

}  // namespace

AdOrigin AdOrigin::Mediation(const AdRecord& ad) {
    return {ad.NetworkName, ad.NetworkPlacement, ad.Revenue};
}

// The id is the ad unit here, while Mediation uses the network's own placement. The platform comes
// from translating the numeric firm id, because this network does not fill NetworkName.
AdOrigin AdOrigin::SecondNetwork(const AdRecord& ad) {
    return {KWTools::SwitchNetworkFirmId(ad.NetworkFirmId), ad.AdUnitId, ad.Revenue};
}

AdOrigin AdOrigin::Web(double revenue) {
    return {"H5Ads", "", revenue};
}

void AdReports::StartLoad(ADType type) {
    KWAnalyticsManager::Instance().TrackEvent(NamesOf(type).StartLoad);
}

// `loadStartTime` is a reading of the same clock, not a duration: a load begun at 12.0 and
// finished at 15.5 reports 3.5.
void AdReports::Loaded(ADType type, float loadStartTime, const AdOrigin& ad) {
    TrackAd(NamesOf(type).Loaded, KW_Time, KWTimeTools::RealtimeSinceStartup() - loadStartTime, ad);
}

void AdReports::LoadFailed(ADType type, float loadStartTime, const AdLoadError& error) {
    const SDKParams params{{KW_Time, KWTimeTools::RealtimeSinceStartup() - loadStartTime},
                           {"AdLoadFailureInfo", error.Info},
                           {"MaxErrorCode", error.Code},
                           {"MediaNetworkErrorCode", error.NetworkCode},
                           {"MediaNetworkErrorMesage", error.NetworkMessage}};
    KWAnalyticsManager::Instance().TrackEvent(NamesOf(type).LoadFailed, params);
}

void AdReports::Shown(ADType type, const std::string& position, const AdOrigin& ad) {
    const Names& names = NamesOf(type);
    TrackAd(names.Show, KW_Position, position, ad);
    auto& analytics = KWAnalyticsManager::Instance();
    // CountUp runs on every call, so Shown must be called once per displayed advert or the
    // player's total goes too high.
    analytics.SetUserProperties({{names.CounterProperty, KWTools::CountUp(names.CounterKey)}}, false);
    analytics.ADJTrackEvent("", names.Attribution);
    KWSDKManager::Instance().HideRewardLoadingView();
}

void AdReports::ShowFailed(ADType type) {
    KWAnalyticsManager::Instance().TrackEvent(NamesOf(type).ShowFailed);
}

}  // namespace threefold
