#pragma once

#include <deque>
#include <optional>
#include <string>

#include "sdk/ads/AdSources.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

struct AdOrigin;

// Keeps rewarded videos loaded and shows one on request, waiting for one or using an interstitial in its place.
class KWRewardAd : public KWSingleton<KWRewardAd> {
public:
    void SetRewardCallback();
    void LoadRewardedAd();
    bool IsRewardedAdReady();
    // One request at a time: a newer one replaces a request whose video has not closed yet.
    void ShowRewardedAd(const std::string& position, Delegate<void(bool)> onReward, Action onFail, bool useSDKToast,
                        const std::string& toastText);
    void ShowRewardedAd(KWRVPositionName position, Delegate<void(bool)> onReward, Action onFail, bool useSDKToast,
                        const std::string& toastText);
    // Told once, as a network grants the next video's reward while the video may still be on screen; a video that
    // closes without one drops it.
    Action DelEarned;

    void LoadTopOnRewardAd();
    bool IsTopOnRewardedAdReady() { return Sources().IsSecondReady(); }
    void ShowTopOnRewardAd() { Sources().ShowSecond(); }
    double GetTopOnAdRevenue() { return Sources().SecondRevenue(); }

    // Counts and reports a video of any source as it starts.
    void OnVideoStarted(const std::string& position, const AdOrigin& ad);
    void ResetIvTime();

    // A fill is an interstitial that stands in for the pending request.
    bool IsFilling() const { return m_sendReward; }
    const std::string& Position() const { return mRVPos; }
    // Each answers the request and gives true when there is a fill.
    bool PayFill();
    bool FailFill();

private:
    AdSources Sources();
    void SetTopOnCallback();
    void CheckRevenueShowReward();
    void DoFailCallback();

    void CheckRvIvStatus();
    void StopWaiting();
    void GiveUp();

    void OnLoaded(const AdRecord& ad);
    void OnLoadFailed(const AdLoadError& error);
    void OnDisplayFailed();
    void OnEarned(const AdRecord& ad);
    void OnClosed(bool reload);
    void OnReward();

    int m_rewardRetryAttempt = 0;
    float m_rvStartLoadTime = 0;
    int m_cycleCount = 0;
    int m_loadingTime = 0;
    bool m_sendReward = false;
    Delegate<void(bool)> m_rewardCallback;
    Action m_showFailCallback;
    bool m_useSDKToast = false;
    std::optional<AdRecord> rewardAdInfo;
    std::optional<AdRecord> spareRewardAdInfo;
    std::string mRVPos;
    bool mIsReward = false;
    std::string mSdkToastContent;
    int mShowVideoTimes = 0;
    bool m_Loaded = false;
    // The answers of closed videos, held until their delay is over.
    std::deque<Action> mDueAnswers;
};

}  // namespace threefold
