#include "sdk/ads/KWRewardAd.h"

#include <utility>

#include "sdk/ads/AdReports.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/ads/KWH5Ad.h"
#include "sdk/ads/KWInterstitialAd.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

constexpr ADType KIND = ADType::Reward;
constexpr float REWARD_DELAY = 0.8f;

KWAnalyticsManager& Analytics() {
    return KWAnalyticsManager::Instance();
}

KWAdsManager& Ads() {
    return KWAdsManager::Instance();
}

const std::string& ReviewUnit() {
    return KWStaticParams::Instance().ReviewRewardUnitID;
}

bool IsFillOn() {
    return Analytics().GetRemoteConfigStr(KW_IV_Fill, KW_IV_Fill_DefaultValue) == "1";
}

const char* NotReadyText() {
    return KWTools::IsChinese() ? "广告还没准备好，请稍后再试" : "The ad is not ready yet. Please try again later.";
}

}  // namespace

AdSources KWRewardAd::Sources() {
    const auto& params = KWStaticParams::Instance();
    return {KIND,         params.RewardAdUnitID, params.SpareRewardAdUnitId, params.TopOnRewardAdUnitID,
            rewardAdInfo, spareRewardAdInfo};
}

void KWRewardAd::SetRewardCallback() {
    AdNotices& notices = SDKServices::Get().Mediation.Notices(KIND);
    notices.Loaded += {this, &KWRewardAd::OnLoaded};
    notices.LoadFailed += {this, &KWRewardAd::OnLoadFailed};
    notices.Displayed += {this, [this](const AdRecord& ad) { OnVideoStarted(mRVPos, AdOrigin::Mediation(ad)); }};
    notices.Rewarded += {this, &KWRewardAd::OnEarned};
    notices.RevenuePaid += {&Analytics(), &KWAnalyticsManager::TrackRevenueEvent};
    const auto onDisplayFailed = [this](const AdRecord&) {
        OnDisplayFailed();
        LoadRewardedAd();
    };
    notices.DisplayFailed += {this, onDisplayFailed};
    notices.Hidden += {this, [this](const AdRecord&) { OnClosed(true); }};
}

void KWRewardAd::SetTopOnCallback() {
    AdNotices& notices = SDKServices::Get().SecondNetwork.Notices(KIND);
    notices.Loaded +=
        {this, [this](const AdRecord& ad) { AdReports::Loaded(KIND, m_rvStartLoadTime, AdOrigin::SecondNetwork(ad)); }};
    notices.LoadFailed +=
        {this, [this](const AdLoadError& error) { AdReports::LoadFailed(KIND, m_rvStartLoadTime, error); }};
    notices.Displayed += {this, [this](const AdRecord& ad) { OnVideoStarted(mRVPos, AdOrigin::SecondNetwork(ad)); }};
    notices.Rewarded += {this, &KWRewardAd::OnEarned};
    notices.DisplayFailed += {this, [this](const AdRecord&) { OnDisplayFailed(); }};
    // The second network loads again by itself.
    notices.Hidden += {this, [this](const AdRecord&) { OnClosed(false); }};
    notices.Hidden += {&Analytics(), &KWAnalyticsManager::TrackTopOnRevenueEvent};
}

void KWRewardAd::LoadRewardedAd() {
    if (Sources().MainUnit.empty()) KWDebugger::LogError("Please fill rv ad unitid");
    if (!Ads().IsReviewModel()) {
        Sources().LoadUnits();
    } else if (!ReviewUnit().empty()) {
        SDKServices::Get().Mediation.Load(KIND, ReviewUnit());
    }
    m_rvStartLoadTime = KWTimeTools::RealtimeSinceStartup();
    AdReports::StartLoad(KIND);
}

void KWRewardAd::LoadTopOnRewardAd() {
    if (!Sources().CanUseSecond() || m_Loaded) return;
    SetTopOnCallback();
    SDKServices::Get().SecondNetwork.AddAutoLoad(KIND, Sources().SecondPlacement);
    m_Loaded = true;
    AdReports::StartLoad(KIND);
}

void KWRewardAd::OnLoaded(const AdRecord& ad) {
    Sources().Remember(ad);
    m_rewardRetryAttempt = 0;
    AdReports::Loaded(KIND, m_rvStartLoadTime, AdOrigin::Mediation(ad));
}

void KWRewardAd::OnLoadFailed(const AdLoadError& error) {
    AdReports::LoadFailed(KIND, m_rvStartLoadTime, error);
    Invoke(&KWRewardAd::LoadRewardedAd, NextRetryDelay(m_rewardRetryAttempt));
}

bool KWRewardAd::IsRewardedAdReady() {
    return Ads().IsReviewModel() ? SDKServices::Get().Mediation.IsReady(KIND, ReviewUnit()) : Sources().IsAnyReady();
}

void KWRewardAd::ShowRewardedAd(KWRVPositionName position, Delegate<void(bool)> onReward, Action onFail,
                                bool useSDKToast, const std::string& toastText) {
    ShowRewardedAd(EnumName(position), onReward, onFail, useSDKToast, toastText);
}

void KWRewardAd::ShowRewardedAd(const std::string& position, Delegate<void(bool)> onReward, Action onFail,
                                bool useSDKToast, const std::string& toastText) {
    mRVPos = position;
    m_rewardCallback = KWH5Ad::Instance().OnRewardAdCloseCallback = onReward;
    m_showFailCallback = KWH5Ad::Instance().OnRewardPlayFailCallback = onFail;
    m_useSDKToast = useSDKToast;
    mSdkToastContent = toastText;
    Analytics().LogRewardBtnClick(position);
    Analytics().TrackEvent(KW_RV_AchieveShow_Match, KW_Position, position);

    if (IsRewardedAdReady()) {
        Ads().PauseGame();
        CheckRevenueShowReward();
        return;
    }
    const int waitSeconds = Analytics().GetRemoteConfigInt(KW_ADLoading_Time, KW_ADLoading_Time_Default);
    m_loadingTime = waitSeconds + 1;
    InvokeRepeating(&KWRewardAd::CheckRvIvStatus, 0, 1);
    if (waitSeconds != 0) KWSDKManager::Instance().ShowRewardLoadingView(waitSeconds);
}

void KWRewardAd::CheckRevenueShowReward() {
    if (Ads().IsReviewModel()) {
        SDKServices::Get().Mediation.Show(KIND, ReviewUnit());
    } else if (!Sources().ShowBest(mRVPos)) {
        DoFailCallback();
    }
}

void KWRewardAd::DoFailCallback() {
    Ads().ResumeGame();
    m_showFailCallback.Take()();
    LoadRewardedAd();
}

void KWRewardAd::CheckRvIvStatus() {
    KWInterstitialAd& interstitial = KWInterstitialAd::Instance();
    const bool fill = IsFillOn();
    ++m_cycleCount;

    if (IsRewardedAdReady()) {
        StopWaiting();
        CheckRevenueShowReward();
    } else if (fill && interstitial.IsInterstitialReady()) {
        m_sendReward = true;
        StopWaiting();
        Analytics().TrackEvent(KW_IV_AchieveShow, KW_Position, "Fill_" + mRVPos);
        interstitial.CheckRevenueShowInter();
    } else if (m_loadingTime != 1 && m_loadingTime != m_cycleCount) {
        LoadRewardedAd();
        if (fill) interstitial.LoadInterstitial();
    } else {
        GiveUp();
    }
}

void KWRewardAd::StopWaiting() {
    KWSDKManager::Instance().HideRewardLoadingView();
    CancelInvoke(&KWRewardAd::CheckRvIvStatus);
    m_cycleCount = 0;
}

void KWRewardAd::GiveUp() {
    StopWaiting();
    if (m_useSDKToast) KWSDKManager::Instance().ShowToast(mSdkToastContent.empty() ? NotReadyText() : mSdkToastContent);
    m_showFailCallback.Take()();
    Analytics().TrackEvent(KW_RV_ShowFail_Not_Ready);
}

bool KWRewardAd::PayFill() {
    if (!m_sendReward || !IsFillOn()) return false;
    m_sendReward = false;
    m_rewardCallback.Take()(true);
    return true;
}

bool KWRewardAd::FailFill() {
    if (!std::exchange(m_sendReward, false)) return false;
    DoFailCallback();
    return true;
}

void KWRewardAd::OnVideoStarted(const std::string& position, const AdOrigin& ad) {
    AdReports::Shown(KIND, position, ad);
    Analytics().ADJRVShowTimeEvent(++mShowVideoTimes);
}

void KWRewardAd::OnDisplayFailed() {
    Ads().ResumeGame();
    AdReports::ShowFailed(KIND);
    m_showFailCallback.Take()();
}

void KWRewardAd::OnEarned(const AdRecord&) {
    mIsReward = true;
    DelEarned.Take()();
}

void KWRewardAd::OnClosed(bool reload) {
    DelEarned = {};
    // The answer is fixed now: the next video may be asked for before it is due.
    mDueAnswers.push_back(
        [callback = m_rewardCallback.Take(), earned = std::exchange(mIsReward, false)] { callback(earned); });
    Ads().ResumeGame();
    Invoke(&KWRewardAd::OnReward, REWARD_DELAY);
    if (reload) LoadRewardedAd();
    Analytics().InitAdjust();
    ResetIvTime();
}

void KWRewardAd::OnReward() {
    const Action answer = std::move(mDueAnswers.front());
    mDueAnswers.pop_front();
    answer();
}

void KWRewardAd::ResetIvTime() {
    KWInterstitialAd::Instance().videoStartTime = KWTimeTools::RealtimeSinceStartup();
}

}  // namespace threefold
