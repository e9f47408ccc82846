/*
 * Keeps the mediation service's banner loaded, placed and shown while banners are allowed. Loading
 * and showing both pass through KeepBanner, which destroys the banner as soon as the conditions no
 * longer hold. Failed loads come back to LoadBanner after a growing delay.
 */
#include "sdk/ads/KWBannerAd.h"

#include "sdk/ads/AdSources.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {
namespace {

const std::string& Unit() {
    return KWStaticParams::Instance().BannerAdUnitID;
}

}  // namespace

void KWBannerAd::SetBannerCallback() {
    AdNotices& notices = SDKServices::Get().Mediation.Notices(ADType::Banner);
    notices.Loaded += {this, [this](const AdRecord&) { m_bannerRetryAttempt = 0; }};
    // The delay runs 2, 4, 8 and so on up to 64 seconds, and starts at 2 again after a successful
    // load. The retry goes through KeepBanner, so the chain ends once banners are no longer
    // allowed.
    notices.LoadFailed +=
        {this, [this](const AdLoadError&) { Invoke(&KWBannerAd::LoadBanner, NextRetryDelay(m_bannerRetryAttempt)); }};
    notices.RevenuePaid += {&KWAnalyticsManager::Instance(), &KWAnalyticsManager::TrackRevenueEvent};
}

bool KWBannerAd::KeepBanner() {
    // The banner asks in its own order: a missing unit is reported also in review mode.
    const KWAdsManager& ads = KWAdsManager::Instance();
    if (!ads.IsAdUnitEmpty(Unit(), ADType::Banner) && !KWTools::IsRemoveAds() && !ads.IsReviewModel()) return true;
    SDKServices::Get().Mediation.DestroyBanner(Unit());
    return false;
}

void KWBannerAd::LoadBanner() {
    if (KeepBanner()) SDKServices::Get().Mediation.CreateBanner(Unit(), BannerPosition::BottomCenter, Color::Clear());
}

void KWBannerAd::ShowBanner(BannerPosition position) {
    if (!KeepBanner()) return;
    // Placed before it is shown, so that the banner does not first appear at its former position.
    SDKServices::Get().Mediation.UpdateBannerPosition(Unit(), position);
    SDKServices::Get().Mediation.ShowBanner(Unit());
}

void KWBannerAd::HideBanner() {
    // Asks only for the unit and not KeepBanner, because hiding should leave the banner in place
    // for the next ShowBanner.
    if (!KWAdsManager::Instance().IsAdUnitEmpty(Unit(), ADType::Banner))
        SDKServices::Get().Mediation.HideBanner(Unit());
}

}  // namespace threefold
