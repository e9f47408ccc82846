#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKJson.h"
#include "sdk/core/SDKServices.h"

namespace threefold {
namespace {

using KWInnerStaticSting::KW_Ad_Impression;
using TrackType = KWAnalyticsManager::KWRevenueTrackType;

constexpr auto USD = "USD";
constexpr auto MEDIATION_PLATFORM = "AppLovin";

// One entry of a remote split list: the share, in percent, of the reports that carry this name.
struct RevenueSeparation {
    std::string name;
    int rate = 0;
};
BOOST_DESCRIBE_STRUCT(RevenueSeparation, (), (name, rate))

struct RevenueSplit {
    const char* typeName;
    const char* remoteKey;
    const char* mainName;
    const char* otherName;
};

constexpr RevenueSplit SPLITS[] = {
    {"AdjustSource", "rev_adj", "applovin_max_sdk", "ironsource_sdk"},
    {"FirebaseSource", "rev_fir", KW_Ad_Impression, "ad_other"},
};

struct Impression {
    std::string platform;
    std::string network;
    std::string adUnit;
    std::string placement;
    std::string format;
    double revenue = 0;
    std::string currency = USD;
};

// Reports to all three services; `logTag` names the debug lines of the sources that write any.
void Report(KWAnalyticsManager& analytics, const Impression& ad, const char* logTag = nullptr) {
    const auto& services = SDKServices::Get();
    const std::string source = analytics.GetRevenueTrackSource(TrackType::AdjustSource);
    services.attribution.TrackAdRevenue({source, ad.revenue, ad.currency, ad.network, ad.adUnit, ad.placement});

    const SDKParams params{{"ad_platform", ad.platform}, {"ad_source", ad.network}, {"ad_unit_name", ad.adUnit},
                           {"ad_format", ad.format},     {"value", ad.revenue},     {"currency", USD}};
    analytics.LogEvent(analytics.GetRevenueTrackSource(TrackType::FirebaseSource), params);
    services.userAnalytics.Track(KW_Ad_Impression, params);

    if (!logTag) return;
    const std::string text = KWAnalyticsManager::ConvertDictionaryToString(params);
    KWDebugger::LogDebug("{0} adjust:{1} {2} {3} {4}", logTag, source, ad.revenue, ad.network, ad.adUnit);
    KWDebugger::LogDebug("{0} firebase:{1}", logTag, text);
    if (ad.platform == MEDIATION_PLATFORM) KWDebugger::LogDebug("{0} TD:{1}", logTag, text);
}

}  // namespace

std::string KWAnalyticsManager::GetRevenueTrackSource(KWRevenueTrackType type) {
    const RevenueSplit& split = SPLITS[static_cast<int>(type)];
    const int draw = KWTools::GetRandomInt();
    const auto list = ParseJson<std::vector<RevenueSeparation>>(GetRemoteConfigStr(split.remoteKey, ""));
    if (!list) return split.mainName;

    int rate = 0;
    for (const RevenueSeparation& entry : *list) {
        if (entry.name == split.mainName) rate = entry.rate;
    }
    const char* chosen = draw < rate ? split.mainName : split.otherName;
    KWDebugger::LogDebug("revenue type: {0} random:{1} onlineRate:{2} result{3}", split.typeName, draw, rate, chosen);
    return chosen;
}

void KWAnalyticsManager::TrackRevenueEvent(const AdRecord& ad) {
    Report(*this, {MEDIATION_PLATFORM, ad.networkName, ad.adUnitId, ad.placement, ad.format, ad.revenue},
           "TrackMaxRevenueEvent");
}

void KWAnalyticsManager::TrackTopOnRevenueEvent(const AdRecord& ad) {
    const std::string network = KWTools::SwitchNetworkFirmId(ad.networkFirmId);
    Report(*this, {"TopOn", network, ad.adUnitId, ad.networkPlacement, ad.format, ad.revenue},
           "TrackTopOnRevenueEvent");
}

void KWAnalyticsManager::TrackRevenueEventAndroid(const NativeCallback& ad) {
    Report(*this, {MEDIATION_PLATFORM, ad.networkFirm, ad.adUnitIdentifier, ad.placement, ad.adFormat, ad.revenue,
                   ad.currency});
}

void KWAnalyticsManager::TrackH5RevenueEvent(double mRevenue, const std::string& adFormat) {
    constexpr auto web = "H5ad";
    Report(*this, {web, web, web, web, adFormat, mRevenue});
}

}  // namespace threefold
