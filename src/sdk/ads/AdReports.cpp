#include "sdk/ads/AdReports.h"

#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

struct Names {
    const char* startLoad;
    const char* loaded;
    const char* loadFailed;
    const char* show;
    const char* showFailed;
    const char* counterKey;
    const char* counterProperty;
    KWAdjustEvent attribution;
};

constexpr Names REWARDED{KW_RV_Start_Load,    KW_RV_Loaded,          KW_RV_Fail_Loaded,
                         KW_RV_Show,          KW_RV_ShowFail,        KWTools::REWARD_PLAY_COUNT,
                         "total_rv_ad_times", KWAdjustEvent::RV_Show};
constexpr Names INTERSTITIAL{KW_IV_Start_Load,    KW_IV_Loaded,          KW_IV_Fail_Loaded,
                             KW_IV_Show,          KW_IV_ShowFail,        KWTools::INTER_PLAY_COUNT,
                             "total_iv_ad_times", KWAdjustEvent::IV_Show};

const Names& NamesOf(ADType type) {
    return type == ADType::Reward ? REWARDED : INTERSTITIAL;
}

void TrackAd(const char* event, const char* firstKey, const SDKValue& firstValue, const AdOrigin& ad) {
    const SDKParams params{
        {firstKey, firstValue}, {"ad_platform", ad.platform}, {"ad_id", ad.id}, {"ad_ecpm", ad.revenue}};
    KWAnalyticsManager::Instance().TrackEvent(event, params);
}

}  // namespace

AdOrigin AdOrigin::Mediation(const AdRecord& ad) {
    return {ad.networkName, ad.networkPlacement, ad.revenue};
}

AdOrigin AdOrigin::SecondNetwork(const AdRecord& ad) {
    return {KWTools::SwitchNetworkFirmId(ad.networkFirmId), ad.adUnitId, ad.revenue};
}

AdOrigin AdOrigin::Web(double revenue) {
    return {"H5Ads", "", revenue};
}

void AdReports::StartLoad(ADType type) {
    KWAnalyticsManager::Instance().TrackEvent(NamesOf(type).startLoad);
}

void AdReports::Loaded(ADType type, float loadStartTime, const AdOrigin& ad) {
    TrackAd(NamesOf(type).loaded, KW_Time, KWTimeTools::RealtimeSinceStartup() - loadStartTime, ad);
}

void AdReports::LoadFailed(ADType type, float loadStartTime, const AdLoadError& error) {
    const SDKParams params{{KW_Time, KWTimeTools::RealtimeSinceStartup() - loadStartTime},
                           {"AdLoadFailureInfo", error.info},
                           {"MaxErrorCode", error.code},
                           {"MediaNetworkErrorCode", error.networkCode},
                           {"MediaNetworkErrorMesage", error.networkMessage}};
    KWAnalyticsManager::Instance().TrackEvent(NamesOf(type).loadFailed, params);
}

void AdReports::Shown(ADType type, const std::string& position, const AdOrigin& ad) {
    const Names& names = NamesOf(type);
    TrackAd(names.show, KW_Position, position, ad);
    auto& analytics = KWAnalyticsManager::Instance();
    analytics.SetUserProperties({{names.counterProperty, KWTools::CountUp(names.counterKey)}}, false);
    analytics.ADJTrackEvent("", names.attribution);
    KWSDKManager::Instance().HideRewardLoadingView();
}

void AdReports::ShowFailed(ADType type) {
    KWAnalyticsManager::Instance().TrackEvent(NamesOf(type).showFailed);
}

}  // namespace threefold
