#pragma once

#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

class Camera;

// The entry for every kind of advert. Starts the ad services and holds the switches that all controllers consult.
class KWAdsManager : public KWSingleton<KWAdsManager> {
public:
    void InitializeSdk();
    // Starts the second network, once and only while it is switched on.
    void InitTopOn();
    bool IsTopOnStarted() const { return m_isInitTopOn; }

    // Both switches follow the remote configuration at every use.
    bool UseTopon() const;
    bool IsReviewModel() const;
    // An empty unit is also logged as a configuration error.
    bool IsAdUnitEmpty(const std::string& unitId, ADType type) const;
    // Whether adverts that the player does not ask for may be loaded and shown on this unit.
    bool AllowsUnasked(const std::string& unitId, ADType type) const;

    // Tell the game that an advert takes the screen, and that it gives it back.
    void PauseGame();
    void ResumeGame();
    void SetLogEnable(bool enable);

    void LoadRewardedAd();
    void LoadInterstitial();
    void LoadBanner();
    void LoadNative();

    bool IsRewardedAdReady();
    bool IsInterstitialReady();
    bool IsNativeReady();

    void ShowRewardedAd(const std::string& position, Delegate<void(bool)> onReward, Action onFail, bool useSDKToast,
                        const std::string& toastText);
    void ShowRewardedAd(KWRVPositionName position, Delegate<void(bool)> onReward, Action onFail, bool useSDKToast,
                        const std::string& toastText);
    void ShowInterstitial(const std::string& position, KWIVADType type, Action onClose);
    void ShowInterstitial(KWIVPositionName position, KWIVADType type, Action onClose);
    void ShowBanner(BannerPosition position);
    void HideBanner();
    void ShowNative(Node& rect, Camera* camera, const std::string& position);
    void RemoveNative();

private:
    void LoadAds();

    bool m_isInitialized = false;
    bool m_isInitTopOn = false;
};

}  // namespace threefold
