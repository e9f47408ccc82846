#pragma once

#include "sdk/ads/AdTypes.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

// The mediation service's banner.
class KWBannerAd : public KWSingleton<KWBannerAd> {
public:
    void SetBannerCallback();
    void LoadBanner();
    void ShowBanner(BannerPosition position);
    void HideBanner();

private:
    // Destroys the banner where none is allowed any more.
    bool KeepBanner();

    int m_bannerRetryAttempt = 0;
};

}  // namespace threefold
