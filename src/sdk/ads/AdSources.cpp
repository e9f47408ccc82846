/*
 * Chooses between up to four advert sources for one kind of advert and starts the one that pays
 * most. The struct owns nothing: its references point at the caller's unit ids and remembered
 * records. Loaded adverts pass through Remember, and ShowBest later compares their revenue with
 * that of the second network and the web adverts. A source therefore competes on what is known at
 * the moment of the show, not at the moment of loading.
 */
#include "sdk/ads/AdSources.h"

#include "engine/core/Json.h"
#include "sdk/ads/AdReports.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/ads/KWH5Ad.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {
namespace {

// Stands for a source with nothing to show. It is below zero to stay apart from a ready source
// whose revenue is given as 0.
constexpr double NOT_TAKING_PART = -1;

struct TopOnCallbackInfo {
    double publisher_revenue = 0;
};
BOOST_DESCRIBE_STRUCT(TopOnCallbackInfo, (), (publisher_revenue))

// The second network's status text for a placement.
struct TopOnCallback {
    bool isLoading = false;
    bool isReady = false;
    TopOnCallbackInfo adInfo;
};
BOOST_DESCRIBE_STRUCT(TopOnCallback, (), (isLoading, isReady, adInfo))

ISecondAdNetwork& SecondNetwork() {
    return SDKServices::Get().SecondNetwork;
}

}  // namespace

// Reports the start of the spare unit's load only; the main unit's event is left to the caller, as
// in KWInterstitialAd::LoadInterstitial. With both units set, one round thus gives two events.
void AdSources::LoadUnits() const {
    SDKServices::Get().Mediation.Load(Type, MainUnit);
    if (SpareUnit.empty()) return;
    SDKServices::Get().Mediation.Load(Type, SpareUnit);
    AdReports::StartLoad(Type);
}

// Can be const although it stores, because it writes through the reference members into the
// owner's records. An advert of an unknown unit is ignored.
void AdSources::Remember(const AdRecord& loaded) const {
    if (loaded.AdUnitId == MainUnit) {
        MainAd = loaded;
    } else if (loaded.AdUnitId == SpareUnit) {
        SpareAd = loaded;
    }
}

bool AdSources::IsAnyReady() const {
    return SDKServices::Get().Mediation.IsReady(Type, MainUnit) ||
           (!SpareUnit.empty() && SDKServices::Get().Mediation.IsReady(Type, SpareUnit)) ||
           (KWAdsManager::Instance().UseTopon() && IsSecondReady()) || KWH5Ad::Instance().H5AdsReady();
}

// A mediation unit needs both a remembered record and a ready advert to compete. IsAnyReady does
// not look at the records, so it can be true where this still returns false, and callers must
// handle that.
bool AdSources::ShowBest(const std::string& position) const {
    const auto unitRevenue = [this](const std::string& unit, const std::optional<AdRecord>& ad) {
        return ad && SDKServices::Get().Mediation.IsReady(Type, unit) ? ad->Revenue : NOT_TAKING_PART;
    };
    KWH5Ad& webAds = KWH5Ad::Instance();
    const double second = KWAdsManager::Instance().UseTopon() && IsSecondReady() ? SecondRevenue() : NOT_TAKING_PART;
    const double spare = SpareUnit.empty() ? NOT_TAKING_PART : unitRevenue(SpareUnit, SpareAd);
    const double main = unitRevenue(MainUnit, MainAd);
    const double web = webAds.H5AdsReady() ? webAds.GetCurrentAdRevenue() : NOT_TAKING_PART;

    // Four doubles in a row: the order second, spare, main, web must be kept, since the compiler
    // would not notice a swap. With 0.05, -1, 0.02 and -1 the second network wins.
    const KWRevenueAdsType winner = KWTools::GetMaxRevenue(second, spare, main, web);
    KWDebugger::LogDebug("{0} source: {1} second:{2} spare:{3} main:{4} web:{5}", Type, winner, second, spare, main,
                         web);
    switch (winner) {
        case KWRevenueAdsType::Max:
            SDKServices::Get().Mediation.Show(Type, MainUnit);
            break;
        case KWRevenueAdsType::MaxSpare:
            SDKServices::Get().Mediation.Show(Type, SpareUnit);
            break;
        case KWRevenueAdsType::Topon:
            ShowSecond();
            break;
        case KWRevenueAdsType::H5:
            webAds.ShowH5Ads(position, Type);
            break;
        case KWRevenueAdsType::Null:
            return false;
    }
    return true;
}

// Tells whether the network was started and has a placement, not whether the remote switch is
// still on; IsAnyReady and ShowBest ask UseTopon for that.
bool AdSources::CanUseSecond() const {
    return KWAdsManager::Instance().IsTopOnStarted() && !SecondPlacement.empty();
}

// The order matters: the network is not asked before it has been started.
bool AdSources::IsSecondReady() const {
    return CanUseSecond() && SecondNetwork().IsReady(Type, SecondPlacement);
}

// A status that cannot be parsed counts as 0, not as NOT_TAKING_PART, so a ready second network
// stays in the comparison.
double AdSources::SecondRevenue() const {
    const auto status = ParseJson<TopOnCallback>(SecondNetwork().Status(Type, SecondPlacement));
    return status ? status->adInfo.publisher_revenue : 0;
}

void AdSources::ShowSecond() const {
    if (KWAdsManager::Instance().IsTopOnStarted()) SecondNetwork().Show(Type, SecondPlacement);
}

}  // namespace threefold
