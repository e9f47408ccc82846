#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "sdk/ads/AdServices.h"

namespace threefold {

// Counts one more failed load and gives the seconds until the next try: 2, 4, 8 and so on up to 64.
inline float NextRetryDelay(int& attempts) {
    return static_cast<float>(1 << std::min(6, ++attempts));
}

// The four sources that compete for a rewarded video or an interstitial: the mediation service's main and spare
// units, the second network and the phone side's web adverts.
struct AdSources {
    ADType Type;
    const std::string& MainUnit;
    const std::string& SpareUnit;
    const std::string& SecondPlacement;
    // The last adverts loaded on the two units.
    std::optional<AdRecord>& MainAd;
    std::optional<AdRecord>& SpareAd;

    void LoadUnits() const;
    void Remember(const AdRecord& loaded) const;
    bool IsAnyReady() const;
    // Shows the advert that pays most. False, with nothing shown, when none pays anything.
    bool ShowBest(const std::string& position) const;

    bool CanUseSecond() const;
    bool IsSecondReady() const;
    double SecondRevenue() const;
    void ShowSecond() const;
};

}  // namespace threefold
