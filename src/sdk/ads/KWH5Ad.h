#pragma once

#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

// Web adverts, which the phone side holds ready and plays as a fourth source of rewarded videos and interstitials.
class KWH5Ad : public KWSingleton<KWH5Ad> {
public:
    // The callbacks of the pending requests. While one is empty, the phone side's notices for it are ignored.
    Delegate<void(bool)> OnRewardAdCloseCallback;
    Action OnRewardPlayFailCallback;
    Action OnInterAdCloseCallback;

    void SetH5AdEventCallback();
    void SetInterH5AdCallback();
    void SetRewardH5AdCallback();

    bool H5AdsReady();
    double GetCurrentAdRevenue();
    void ShowH5Ads(const std::string& position, ADType type);

    void OnRewardStartPlay(double revenue);
    void OnRewardAdClose(bool rewarded);
    void OnRewardPlayFail();
    void OnInterStartPlay(double revenue);
    void OnInterAdClose();

private:
    void OnRewardH5AdCallback(const std::string& json);
    void OnInterH5AdCallback(const std::string& json);
    void OnH5AdEvent(const std::string& json);

    std::string mAdPos;
    bool isReward = false;
};

}  // namespace threefold
