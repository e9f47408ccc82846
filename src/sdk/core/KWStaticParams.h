#pragma once

#include <string>

#include "sdk/core/SDKSettings.h"

namespace threefold {

// The identifiers that the two configuration files give the SDK; empty where neither names one.
struct KWStaticParams {
    std::string PrivacyUrl;
    std::string TopOnAppID;
    std::string TopOnAppKey;
    std::string TopOnRewardAdUnitID;
    std::string TopOnInterAdUnitID;
    // The attribution start rule, unless remote configuration names one.
    std::string Initialization;
    std::string ApplovinKey;
    std::string BundleID;
    std::string AdmobId;
    std::string AdjustToken;
    std::string TDAppID;
    std::string TDServerURL = SDKSettings::Instance().TDServerURL;
    std::string BannerAdUnitID;
    std::string InterAdUnitID;
    std::string SpareInterAdUnitID;
    std::string ReviewRewardUnitID;
    std::string RewardAdUnitID;
    std::string SpareRewardAdUnitId;
    std::string NativeAdUnitID;
    std::string AppOpenAdUnitID;
    std::string GameServicesProjectId;

    static KWStaticParams& Instance() { return Singleton<KWStaticParams>(); }
};

}  // namespace threefold
