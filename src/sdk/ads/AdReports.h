#pragma once

#include <string>

#include "sdk/ads/AdServices.h"

namespace threefold {

// How the events of an advert name it, whichever source it came from.
struct AdOrigin {
    std::string Platform;
    std::string Id;
    double Revenue = 0;

    static AdOrigin Mediation(const AdRecord& ad);
    static AdOrigin SecondNetwork(const AdRecord& ad);
    static AdOrigin Web(double revenue);
};

// The analytics events that rewarded videos and interstitials have in common.
class AdReports {
public:
    static void StartLoad(ADType type);
    static void Loaded(ADType type, float loadStartTime, const AdOrigin& ad);
    static void LoadFailed(ADType type, float loadStartTime, const AdLoadError& error);
    // Also counts the advert and takes the loading view away.
    static void Shown(ADType type, const std::string& position, const AdOrigin& ad);
    static void ShowFailed(ADType type);
};

}  // namespace threefold
