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
    const char* TypeName;
    const char* RemoteKey;
    const char* MainName;
    const char* OtherName;
};

constexpr RevenueSplit SPLITS[] = {
    {"AdjustSource", "rev_adj", "applovin_max_sdk", "ironsource_sdk"},
    {"FirebaseSource", "rev_fir", KW_Ad_Impression, "ad_other"},
};

struct Impression {
    std::string Platform;
    std::string Network;
    std::string AdUnit;
    std::string Placement;
    std::string Format;
    double Revenue = 0;
    std::string Currency = USD;
};

// Reports to all three services; `logTag` names the debug lines of the sources that write any.
void Report(KWAnalyticsManager& analytics, const Impression& ad, const char* logTag = nullptr) {
    const auto& services = SDKServices::Get();
    const std::string source = analytics.GetRevenueTrackSource(TrackType::AdjustSource);
    services.Attribution.TrackAdRevenue({source, ad.Revenue, ad.Currency, ad.Network, ad.AdUnit, ad.Placement});

    const SDKParams params{{"ad_platform", ad.Platform}, {"ad_source", ad.Network}, {"ad_unit_name", ad.AdUnit},
                           {"ad_format", ad.Format},     {"value", ad.Revenue},     {"currency", USD}};
    analytics.LogEvent(analytics.GetRevenueTrackSource(TrackType::FirebaseSource), params);
    services.UserAnalytics.Track(KW_Ad_Impression, params);

    if (!logTag) return;
    const std::string text = KWAnalyticsManager::ConvertDictionaryToString(params);
    KWDebugger::LogDebug("{0} adjust:{1} {2} {3} {4}", logTag, source, ad.Revenue, ad.Network, ad.AdUnit);
    KWDebugger::LogDebug("{0} firebase:{1}", logTag, text);
    if (ad.Platform == MEDIATION_PLATFORM) KWDebugger::LogDebug("{0} TD:{1}", logTag, text);
}

}  // namespace

std::string KWAnalyticsManager::GetRevenueTrackSource(KWRevenueTrackType type) {
    const RevenueSplit& split = SPLITS[static_cast<int>(type)];
    const int draw = KWTools::GetRandomInt();
    const auto list = ParseJson<std::vector<RevenueSeparation>>(GetRemoteConfigStr(split.RemoteKey, ""));
    if (!list) return split.MainName;

    int rate = 0;
    for (const RevenueSeparation& entry : *list) {
        if (entry.name == split.MainName) rate = entry.rate;
    }
    const char* chosen = draw < rate ? split.MainName : split.OtherName;
    KWDebugger::LogDebug("revenue type: {0} random:{1} onlineRate:{2} result{3}", split.TypeName, draw, rate, chosen);
    return chosen;
}

void KWAnalyticsManager::TrackRevenueEvent(const AdRecord& ad) {
    Report(*this, {MEDIATION_PLATFORM, ad.NetworkName, ad.AdUnitId, ad.Placement, ad.Format, ad.Revenue},
           "TrackMaxRevenueEvent");
}

void KWAnalyticsManager::TrackTopOnRevenueEvent(const AdRecord& ad) {
    const std::string network = KWTools::SwitchNetworkFirmId(ad.NetworkFirmId);
    Report(*this, {"TopOn", network, ad.AdUnitId, ad.NetworkPlacement, ad.Format, ad.Revenue},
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
