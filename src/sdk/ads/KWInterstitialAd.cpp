/*
 * Loads interstitials, decides by pacing rules whether one may appear, and shows the best-paying
 * source. ShowInterstitial stores the close callback, asks the permission, the pacing rules and
 * the readiness in that order, and then hands over to ShowBest. The notices of all sources lead
 * back to Close, which resumes the game, restarts the pacing clock and answers the caller. An
 * interstitial may also stand in for a rewarded video; KWRewardAd then settles the request
 * instead.
 */
#include "sdk/ads/KWInterstitialAd.h"

#include <utility>

#include "sdk/ads/AdReports.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/ads/KWH5Ad.h"
#include "sdk/ads/KWRewardAd.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKJson.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

constexpr ADType KIND = ADType::Intersitital;

KWAnalyticsManager& Analytics() {
    return KWAnalyticsManager::Instance();
}

KWAdsManager& Ads() {
    return KWAdsManager::Instance();
}

}  // namespace

// Built anew for each use and made of references to the parameters and to this object's records.
// It is cheap and up to date, but must not outlive either.
AdSources KWInterstitialAd::Sources() {
    const auto& params = KWStaticParams::Instance();
    return {KIND,        params.InterAdUnitID, params.SpareInterAdUnitID, params.TopOnInterAdUnitID,
            interAdInfo, spareInterAdInfo};
}

bool KWInterstitialAd::IsAllowed() {
    return Ads().AllowsUnasked(Sources().MainUnit, KIND);
}

void KWInterstitialAd::SetInterstitialCallback() {
    AdNotices& notices = SDKServices::Get().Mediation.Notices(KIND);
    notices.Loaded += {this, &KWInterstitialAd::OnLoaded};
    notices.LoadFailed += {this, &KWInterstitialAd::OnLoadFailed};
    notices.Displayed +=
        {this, [this](const AdRecord& ad) { AdReports::Shown(KIND, ShownPosition(), AdOrigin::Mediation(ad)); }};
    notices.RevenuePaid += {&Analytics(), &KWAnalyticsManager::TrackRevenueEvent};
    // The failure is settled before the reload, so the game is running again and the event sent
    // when the next load begins.
    const auto onDisplayFailed = [this](const AdRecord&) {
        OnDisplayFailed();
        LoadInterstitial();
    };
    notices.DisplayFailed += {this, onDisplayFailed};
    const auto onHidden = [this](const AdRecord&) {
        Close(m_interCloseCallback);
        LoadInterstitial();
    };
    notices.Hidden += {this, onHidden};
}

// No handler here loads again or retries, because the placement is registered for automatic
// loading.
void KWInterstitialAd::SetTopOnCallback() {
    AdNotices& notices = SDKServices::Get().SecondNetwork.Notices(KIND);
    notices.Loaded +=
        {this, [this](const AdRecord& ad) { AdReports::Loaded(KIND, m_ivStartLoadTime, AdOrigin::SecondNetwork(ad)); }};
    notices.LoadFailed +=
        {this, [this](const AdLoadError& error) { AdReports::LoadFailed(KIND, m_ivStartLoadTime, error); }};
    notices.Displayed +=
        {this, [this](const AdRecord& ad) { AdReports::Shown(KIND, ShownPosition(), AdOrigin::SecondNetwork(ad)); }};
    // For this network the revenue is tracked at display, whereas mediation sends a notice of its
    // own for it.
    notices.Displayed += {&Analytics(), &KWAnalyticsManager::TrackTopOnRevenueEvent};
    notices.DisplayFailed += {this, [this](const AdRecord&) { OnDisplayFailed(); }};
    notices.Hidden += {this, [this](const AdRecord&) { Close(m_interCloseCallback); }};
}

void KWInterstitialAd::LoadInterstitial() {
    if (!IsAllowed()) return;
    Sources().LoadUnits();
    // One start time serves both units, so the loading times of main and spare count from the same
    // moment.
    m_ivStartLoadTime = KWTimeTools::RealtimeSinceStartup();
    AdReports::StartLoad(KIND);
}

void KWInterstitialAd::LoadTopOnInterAd() {
    // `m_Loaded` means that the placement is registered, not that an advert has arrived. It keeps
    // the handlers from being added twice.
    if (!Sources().CanUseSecond() || m_Loaded) return;
    SetTopOnCallback();
    SDKServices::Get().SecondNetwork.AddAutoLoad(KIND, Sources().SecondPlacement);
    m_Loaded = true;
    AdReports::StartLoad(KIND);
}

void KWInterstitialAd::OnLoaded(const AdRecord& ad) {
    // Without this record ShowBest would leave the unit out, even when its advert is ready.
    Sources().Remember(ad);
    m_interRetryAttempt = 0;
    AdReports::Loaded(KIND, m_ivStartLoadTime, AdOrigin::Mediation(ad));
}

void KWInterstitialAd::OnLoadFailed(const AdLoadError& error) {
    AdReports::LoadFailed(KIND, m_ivStartLoadTime, error);
    // Main and spare share one counter, and a retry loads both. The first failure waits 2 seconds,
    // the second 4, the sixth and later ones 64; a load of either unit resets it.
    Invoke(&KWInterstitialAd::LoadInterstitial, NextRetryDelay(m_interRetryAttempt));
}

bool KWInterstitialAd::IsInterstitialReady() {
    return IsAllowed() && Sources().IsAnyReady();
}

void KWInterstitialAd::ShowInterstitial(const std::string& position, KWIVADType type, Action onClose) {
    // Kept in two places because the services' notices answer through the member and the web
    // adverts through KWH5Ad.
    m_interCloseCallback = KWH5Ad::Instance().OnInterAdCloseCallback = onClose;
    mIVPos = position;
    Analytics().TrackEvent(KW_IV_Position, KW_Position, position);

    if (!IsAllowed()) {
        m_interCloseCallback.Take()();
        return;
    }
    // Asking is not free of effects: CanShowInter counts this opportunity, so it must run once per
    // request.
    if (const auto reason = CanShowInter(type)) {
        KWDebugger::LogDebug("Interstitial {0} skipped: {1}", type, *reason);
        Analytics().TrackEvent(KW_IV_ShowFail_Rule_Limit, KW_Position, position);
        m_interCloseCallback.Take()();
        return;
    }
    KWDebugger::LogDebug("Interstitial {0} allowed", type);
    Analytics().TrackEvent(KW_IV_AchieveShow_Match, KW_Position, position);
    // The caller is answered even when nothing is ready, so the game goes on without waiting for
    // the load.
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        m_interCloseCallback.Take()();
        Analytics().TrackEvent(KW_IV_ShowFail_Not_Ready);
        return;
    }
    // Set before the show, because Close reads it to record which type was closed.
    currentShowIVADType = type;
    Ads().PauseGame();
    CheckRevenueShowInter();
    Analytics().TrackEvent(KW_IV_AchieveShow, KW_Position, position);
}

void KWInterstitialAd::CheckRevenueShowInter() {
    // Readiness was checked before, but a source may have no known revenue, so nothing may be
    // shown here. The pause is then undone.
    if (Sources().ShowBest(mIVPos)) return;
    Ads().ResumeGame();
    LoadInterstitial();
    if (KWRewardAd::Instance().FailFill()) return;
    currentShowIVADType = KWIVADType::Null;
    m_interCloseCallback.Take()();
}

std::string KWInterstitialAd::ShownPosition() const {
    const KWRewardAd& rewarded = KWRewardAd::Instance();
    return rewarded.IsFilling() ? "Fill_" + rewarded.Position() : mIVPos;
}

void KWInterstitialAd::OnDisplayFailed() {
    Ads().ResumeGame();
    AdReports::ShowFailed(KIND);
    KWRewardAd::Instance().FailFill();
}

// Common end for mediation, the second network and web adverts. The callback is a reference
// because the web adverts hold their own.
void KWInterstitialAd::Close(Action& closeCallback) {
    Ads().ResumeGame();
    // Despite its name this holds the moment of the last close, from which the pacing interval is
    // measured.
    videoStartTime = KWTimeTools::RealtimeSinceStartup();
    if (!KWRewardAd::Instance().PayFill()) {
        // Cleared before the callback runs, since that may start another interstitial, whose type
        // would otherwise be wiped.
        const KWIVADType shown = std::exchange(currentShowIVADType, KWIVADType::Null);
        if (shown != KWIVADType::Null) SaveCurrentTimeInterVal(shown);
        closeCallback.Take()();
    }
    Analytics().InitAdjust();
}

// Gives the reason for a refusal, or nothing when the show is allowed. The rules run in order: the
// first checks never show, the first show needs only the interval, and later ones need enough
// opportunities as well as the interval.
std::optional<std::string> KWInterstitialAd::CanShowInter(KWIVADType type) {
    if (auto reason = CheckIfReachFirstNTimes(type)) return reason;
    switch (IfFirstCheckPlayerPrefs(type)) {
        case FirstShow::Allowed:
            return std::nullopt;
        case FirstShow::TooSoon:
            return "the first show would follow the last advert too closely";
        case FirstShow::AlreadyMade:
            break;
    }
    const int rule = static_cast<int>(type);
    // Types whose rules carry the same KW_TYPE value share one counter. With a KW_OVER_LEVEL of 2,
    // opportunities 1 and 2 are refused and the third goes on to the interval. If that refuses,
    // the count stays, so the next opportunity gets straight to the interval again.
    int& count = ivsCount[GetInterRules(rule, KW_TYPE)];
    if (++count <= GetInterRules(rule, KW_OVER_LEVEL))
        return Format("only {0} opportunities since the last show", count);
    if (IsWithinInterval(type)) return "it would follow the last advert too closely";
    count = 0;
    return std::nullopt;
}

std::optional<std::string> KWInterstitialAd::CheckIfReachFirstNTimes(KWIVADType type) {
    // Counted per type, for example under "ivReachTimesIV1". With a KW_SKIP_LEVEL of 3, checks 1
    // to 3 are refused and the fourth passes.
    const int checks = KWTools::CountUp("ivReachTimes" + EnumName(type));
    if (checks > GetInterRules(static_cast<int>(type), KW_SKIP_LEVEL)) return std::nullopt;
    return Format("check {0} is among the first ones, which never show", checks);
}

KWInterstitialAd::FirstShow KWInterstitialAd::IfFirstCheckPlayerPrefs(KWIVADType type) {
    const std::string key = KW_FIRST_SHOW + EnumName(type);
    if (!KWTools::GetPlayerPrefsString(key).empty()) return FirstShow::AlreadyMade;
    // With `videoStartTime` at 0 there is no earlier advert to keep a distance from. TooSoon
    // leaves the mark unset, so the next check tries for the first show again.
    if (videoStartTime != 0 && IsWithinInterval(type)) return FirstShow::TooSoon;
    KWTools::SavePlayerPrefsString(key, key);
    return FirstShow::Allowed;
}

bool KWInterstitialAd::IsWithinInterval(KWIVADType type) const {
    const auto interval = static_cast<float>(GetInterRules(static_cast<int>(type), KW_INTERVAL));
    // An interval of 30 after a close at 100 refuses at 129 and allows at exactly 130.
    return KWTimeTools::RealtimeSinceStartup() - videoStartTime < interval;
}

// The index is the numeric value of KWIVADType. A remote text that is not an array falls back to
// the built-in rules. An index outside the array, such as -1 for Null, or a value that is not a
// number gives 0, which means no skipped checks, no required count and no waiting time.
int KWInterstitialAd::GetInterRules(int index, const std::string& key) const {
    Json rules = JsonOrNull(Analytics().GetRemoteConfigStr(KW_INTER_RULES_Remote, KW_INTER_RULES_DEFAULT_VALUE));
    if (!rules.is_array()) rules = JsonOrNull(KW_INTER_RULES_DEFAULT_VALUE);
    if (index < 0 || index >= std::ssize(rules)) return 0;
    return ParseNumber<int>(TextOf(rules[index], key)).value_or(0);
}

void KWInterstitialAd::SaveCurrentTimeInterVal(KWIVADType type) {
    adTypeTimeInterVal[type] = KWTimeTools::RealtimeSinceStartup();
}

// Gives the moment of the type's last close on the clock since startup, not the time passed since
// then; 0 means none is recorded.
float KWInterstitialAd::GetCurrentTimeInterVal(KWIVADType type) const {
    const auto found = adTypeTimeInterVal.find(type);
    return found == adTypeTimeInterVal.end() ? 0 : found->second;
}

}  // namespace threefold
