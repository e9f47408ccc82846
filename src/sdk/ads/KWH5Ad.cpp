/*
 * Connects the phone side's web adverts with the rewarded and interstitial flows. The three Set
 * methods register handlers for JSON notices; ShowH5Ads then starts an advert, and its progress
 * comes back through those handlers. The answer to the game waits in the public callbacks, which
 * the requesting side fills before the show. The position and the earned reward are kept here
 * between notices.
 */
#include "sdk/ads/KWH5Ad.h"

#include <utility>

#include "engine/core/Json.h"
#include "sdk/ads/AdReports.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/ads/KWInterstitialAd.h"
#include "sdk/ads/KWRewardAd.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWNativeInterface.h"

namespace threefold {

using namespace KWInteractiveProtocol;

void KWH5Ad::SetH5AdEventCallback() {
    KWNativeCallback::Instance().RegisterAction(RESP_H5AD_EVENT, {this, &KWH5Ad::OnH5AdEvent});
}

void KWH5Ad::SetInterH5AdCallback() {
    KWNativeCallback::Instance().RegisterAction(RESP_INTER_AD_EVENT, {this, &KWH5Ad::OnInterH5AdCallback});
}

void KWH5Ad::SetRewardH5AdCallback() {
    KWNativeCallback::Instance().RegisterAction(RESP_REWARD_AD_EVENT, {this, &KWH5Ad::OnRewardH5AdCallback});
}

bool KWH5Ad::H5AdsReady() {
    return KWNativeInterface::Instance().H5AdsReady();
}

double KWH5Ad::GetCurrentAdRevenue() {
    return KWNativeInterface::Instance().GetCurrentAdRevenue();
}

void KWH5Ad::ShowH5Ads(const std::string& position, ADType type) {
    // Stored before the show, because the started notice is reported under this position.
    mAdPos = position;
    KWNativeInterface::Instance().ShowH5Ads(type);
}

// A reward is only noted when it is earned and is paid out at the close: Started, Rewarded, Closed
// answers true, while Started, Closed answers false. A notice that cannot be parsed changes
// nothing.
void KWH5Ad::OnRewardH5AdCallback(const std::string& json) {
    const auto ad = NativeCallback::Parse(json);
    if (!ad) return;
    switch (ad->code) {
        case NativeCallback::Started:
            OnRewardStartPlay(ad->revenue);
            break;
        case NativeCallback::Rewarded:
            isReward = true;
            break;
        case NativeCallback::Closed:
            // The exchange clears the flag even when OnRewardAdClose ignores the notice, so a
            // reward cannot carry over to the next advert.
            OnRewardAdClose(std::exchange(isReward, false));
            break;
        case NativeCallback::PlayFailed:
            isReward = false;
            OnRewardPlayFail();
            break;
    }
}

void KWH5Ad::OnRewardStartPlay(double revenue) {
    KWRewardAd::Instance().OnVideoStarted(mAdPos, AdOrigin::Web(revenue));
    KWAnalyticsManager::Instance().TrackH5RevenueEvent(revenue, "REWARDED");
}

// The focus goes back before either answer, because the answer may start the next advert.
void KWH5Ad::OnRewardAdClose(bool rewarded) {
    // Without a pending request there is nobody to answer, and the game's focus must not be
    // touched either.
    if (!OnRewardAdCloseCallback) return;
    KWAdsManager::Instance().ResumeGame();
    OnRewardAdCloseCallback.Take()(rewarded);
    KWAnalyticsManager::Instance().InitAdjust();
    KWRewardAd::Instance().ResetIvTime();
}

void KWH5Ad::OnRewardPlayFail() {
    // As with the close, a failure without a pending request is dropped and not reported.
    if (!OnRewardPlayFailCallback) return;
    KWAdsManager::Instance().ResumeGame();
    OnRewardPlayFailCallback.Take()();
    AdReports::ShowFailed(ADType::Reward);
}

void KWH5Ad::OnInterH5AdCallback(const std::string& json) {
    const auto ad = NativeCallback::Parse(json);
    if (ad && ad->code == NativeCallback::Started) OnInterStartPlay(ad->revenue);
    if (ad && ad->code == NativeCallback::Closed) OnInterAdClose();
}

void KWH5Ad::OnInterStartPlay(double revenue) {
    // While an interstitial stands in for a rewarded video, its position gets the prefix "Fill_",
    // which keeps the two uses apart in the events.
    const std::string position = KWRewardAd::Instance().IsFilling() ? "Fill_" + mAdPos : mAdPos;
    AdReports::Shown(ADType::Intersitital, position, AdOrigin::Web(revenue));
    KWAnalyticsManager::Instance().TrackH5RevenueEvent(revenue, "INTER");
}

void KWH5Ad::OnInterAdClose() {
    // Either condition is enough: a fill is settled through the rewarded side and needs no close
    // callback here. The callback goes by reference, so that Close can take it out of this object.
    if (KWRewardAd::Instance().IsFilling() || OnInterAdCloseCallback)
        KWInterstitialAd::Instance().Close(OnInterAdCloseCallback);
}

void KWH5Ad::OnH5AdEvent(const std::string& json) {
    if (const auto event = ParseJson<RspH5AdEvent>(json)) KWAnalyticsManager::Instance().TrackEvent(event->eventValue);
}

}  // namespace threefold
