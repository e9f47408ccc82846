/*
 * Starts the advert services and passes the game's requests on to the controller of each advert
 * kind. InitializeSdk connects the controllers' callbacks and then starts mediation, whose answer
 * sets off the first loads. InitTopOn starts the second network separately and then has the
 * rewarded and interstitial controllers register their placements. The controllers in turn come
 * back here for the remote switches, the permission checks and the pausing of the game.
 */
#include "sdk/ads/KWAdsManager.h"

#include "sdk/ads/KWBannerAd.h"
#include "sdk/ads/KWH5Ad.h"
#include "sdk/ads/KWInterstitialAd.h"
#include "sdk/ads/KWNativeAd.h"
#include "sdk/ads/KWRewardAd.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInnerStaticSting;

void KWAdsManager::InitializeSdk() {
    // The callbacks below are added to lists, so a second pass would make each notice be handled
    // twice.
    if (m_isInitialized) return;
    IAdMediation& mediation = SDKServices::Get().Mediation;
    mediation.SetCreativeDebuggerEnabled(false);

    // Connected before Start, because its answer leads to loads whose notices need these handlers.
    KWRewardAd::Instance().SetRewardCallback();
    KWBannerAd::Instance().SetBannerCallback();
    KWNativeAd::Instance().SetNativeCallback();
    KWInterstitialAd::Instance().SetInterstitialCallback();
    KWH5Ad::Instance().SetH5AdEventCallback();
    KWH5Ad::Instance().SetInterH5AdCallback();
    KWH5Ad::Instance().SetRewardH5AdCallback();

    // Set before Start as well, and read once: a later change of the remote mode does not reach
    // this setting.
    if (IsReviewModel()) mediation.SetAgeRestrictedUser(true);
    mediation.Start(KWStaticParams::Instance().ApplovinKey, {this, &KWAdsManager::LoadAds});
    m_isInitialized = true;
}

// Staggered, so that the four kinds do not compete for the network at start-up.
void KWAdsManager::LoadAds() {
    // Rewarded videos load at once, interstitials after 0.12 seconds, the banner after 0.37 and
    // native adverts after 0.87. All delays count from this call, which is why the sums are
    // written out.
    LoadRewardedAd();
    Invoke(&KWAdsManager::LoadInterstitial, 0.12f);
    Invoke(&KWAdsManager::LoadBanner, 0.12f + 0.25f);
    Invoke(&KWAdsManager::LoadNative, 0.12f + 0.25f + 0.5f);
}

void KWAdsManager::InitTopOn() {
    // While the switch is off this returns without setting the flag, so a later call can still
    // start the network once the remote value has changed.
    if (!UseTopon() || m_isInitTopOn) return;
    const auto& params = KWStaticParams::Instance();
    ISecondAdNetwork& network = SDKServices::Get().SecondNetwork;
    network.SetDebugLog(KWOtherConfigs::IsDebugLog());
    network.Start(params.TopOnAppID, params.TopOnAppKey);
    // Must be set before the two loads: they go through AdSources::CanUseSecond, which reads this
    // flag, and LoadTopOnInterAd would return without registering anything.
    m_isInitTopOn = true;
    KWRewardAd::Instance().LoadTopOnRewardAd();
    KWInterstitialAd::Instance().LoadTopOnInterAd();
}

// Can turn false after the network has started, while IsTopOnStarted stays true. Sources are
// therefore checked against both.
bool KWAdsManager::UseTopon() const {
    const auto& params = KWStaticParams::Instance();
    const std::string value =
        KWAnalyticsManager::Instance().GetRemoteConfigStr(KW_BIDDING_SWITCH, KW_BIDDING_SWITCH_DEFAULT);
    return value == "1" && !params.TopOnAppID.empty() && !params.TopOnAppKey.empty();
}

// Without a remote value the default KW_REVIEW_MODE decides. The text must equal the enum member's
// name exactly, so renaming that member would break the switch.
bool KWAdsManager::IsReviewModel() const {
    return KWAnalyticsManager::Instance().GetRemoteConfigStr(KW_MODE_SWITCH_KEY, KW_REVIEW_MODE) ==
           EnumName(KWArraignmentModeType::Review);
}

bool KWAdsManager::IsAdUnitEmpty(const std::string& unitId, ADType type) const {
    if (unitId.empty()) KWDebugger::LogError("The {0} ad unit id is not configured", type);
    return unitId.empty();
}

// Review mode is tested first, so a missing unit is not logged as an error there.
bool KWAdsManager::AllowsUnasked(const std::string& unitId, ADType type) const {
    return !IsReviewModel() && !IsAdUnitEmpty(unitId, type) && !KWTools::IsRemoveAds();
}

// Pausing means switching the focus listener off. No depth is counted here, so a single ResumeGame
// ends it, however many calls came before.
void KWAdsManager::PauseGame() {
    KWSDKManager::Instance().SetGameFocusListener(false);
}

void KWAdsManager::ResumeGame() {
    KWSDKManager::Instance().SetGameFocusListener(true);
}

void KWAdsManager::SetLogEnable(bool enable) {
    SDKServices::Get().Mediation.SetVerboseLogging(enable);
}

// These loaders are members so that LoadAds can hand them to Invoke for a delayed call.
void KWAdsManager::LoadRewardedAd() {
    KWRewardAd::Instance().LoadRewardedAd();
}

void KWAdsManager::LoadInterstitial() {
    KWInterstitialAd::Instance().LoadInterstitial();
}

void KWAdsManager::LoadBanner() {
    KWBannerAd::Instance().LoadBanner();
}

void KWAdsManager::LoadNative() {
    KWNativeAd::Instance().LoadNative();
}

bool KWAdsManager::IsRewardedAdReady() {
    return KWRewardAd::Instance().IsRewardedAdReady();
}

bool KWAdsManager::IsInterstitialReady() {
    return KWInterstitialAd::Instance().IsInterstitialReady();
}

bool KWAdsManager::IsNativeReady() {
    return KWNativeAd::Instance().IsNativeReady();
}

void KWAdsManager::ShowRewardedAd(const std::string& position, Delegate<void(bool)> onReward, Action onFail,
                                  bool useSDKToast, const std::string& toastText) {
    KWRewardAd::Instance().ShowRewardedAd(position, onReward, onFail, useSDKToast, toastText);
}

// The member's name becomes the position text of the events, for example "RV_Revive". Renaming a
// member therefore changes what analytics receives.
void KWAdsManager::ShowRewardedAd(KWRVPositionName position, Delegate<void(bool)> onReward, Action onFail,
                                  bool useSDKToast, const std::string& toastText) {
    ShowRewardedAd(EnumName(position), onReward, onFail, useSDKToast, toastText);
}

void KWAdsManager::ShowInterstitial(const std::string& position, KWIVADType type, Action onClose) {
    KWInterstitialAd::Instance().ShowInterstitial(position, type, onClose);
}

void KWAdsManager::ShowInterstitial(KWIVPositionName position, KWIVADType type, Action onClose) {
    ShowInterstitial(EnumName(position), type, onClose);
}

void KWAdsManager::ShowBanner(BannerPosition position) {
    KWBannerAd::Instance().ShowBanner(position);
}

void KWAdsManager::HideBanner() {
    KWBannerAd::Instance().HideBanner();
}

void KWAdsManager::ShowNative(Node& rect, Camera* camera, const std::string& position) {
    KWNativeAd::Instance().ShowNative(rect, camera, position);
}

void KWAdsManager::RemoveNative() {
    KWNativeAd::Instance().RemoveNative();
}

}  // namespace threefold
