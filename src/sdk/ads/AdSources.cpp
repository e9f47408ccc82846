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
    return SDKServices::Get().secondNetwork;
}

}  // namespace

void AdSources::LoadUnits() const {
    SDKServices::Get().mediation.Load(type, mainUnit);
    if (spareUnit.empty()) return;
    SDKServices::Get().mediation.Load(type, spareUnit);
    AdReports::StartLoad(type);
}

void AdSources::Remember(const AdRecord& loaded) const {
    if (loaded.adUnitId == mainUnit) {
        mainAd = loaded;
    } else if (loaded.adUnitId == spareUnit) {
        spareAd = loaded;
    }
}

bool AdSources::IsAnyReady() const {
    return SDKServices::Get().mediation.IsReady(type, mainUnit) ||
           (!spareUnit.empty() && SDKServices::Get().mediation.IsReady(type, spareUnit)) ||
           (KWAdsManager::Instance().UseTopon() && IsSecondReady()) || KWH5Ad::Instance().H5AdsReady();
}

bool AdSources::ShowBest(const std::string& position) const {
    const auto unitRevenue = [this](const std::string& unit, const std::optional<AdRecord>& ad) {
        return ad && SDKServices::Get().mediation.IsReady(type, unit) ? ad->revenue : NOT_TAKING_PART;
    };
    KWH5Ad& webAds = KWH5Ad::Instance();
    const double second = KWAdsManager::Instance().UseTopon() && IsSecondReady() ? SecondRevenue() : NOT_TAKING_PART;
    const double spare = spareUnit.empty() ? NOT_TAKING_PART : unitRevenue(spareUnit, spareAd);
    const double main = unitRevenue(mainUnit, mainAd);
    const double web = webAds.H5AdsReady() ? webAds.GetCurrentAdRevenue() : NOT_TAKING_PART;

    const KWRevenueAdsType winner = KWTools::GetMaxRevenue(second, spare, main, web);
    KWDebugger::LogDebug("{0} source: {1} second:{2} spare:{3} main:{4} web:{5}", type, winner, second, spare, main,
                         web);
    switch (winner) {
        case KWRevenueAdsType::Max:
            SDKServices::Get().mediation.Show(type, mainUnit);
            break;
        case KWRevenueAdsType::MaxSpare:
            SDKServices::Get().mediation.Show(type, spareUnit);
            break;
        case KWRevenueAdsType::Topon:
            ShowSecond();
            break;
        case KWRevenueAdsType::H5:
            webAds.ShowH5Ads(position, type);
            break;
        case KWRevenueAdsType::Null:
            return false;
    }
    return true;
}

bool AdSources::CanUseSecond() const {
    return KWAdsManager::Instance().IsTopOnStarted() && !secondPlacement.empty();
}

bool AdSources::IsSecondReady() const {
    return CanUseSecond() && SecondNetwork().IsReady(type, secondPlacement);
}

double AdSources::SecondRevenue() const {
    const auto status = ParseJson<TopOnCallback>(SecondNetwork().Status(type, secondPlacement));
    return status ? status->adInfo.publisher_revenue : 0;
}

void AdSources::ShowSecond() const {
    if (KWAdsManager::Instance().IsTopOnStarted()) SecondNetwork().Show(type, secondPlacement);
}

}  // namespace threefold
