#pragma once

#include <string>

#include "framework/kernel/Settings.h"

namespace threefold {

// The SDK's addresses and secrets. None of the secrets is ever logged.
struct SDKSettings : ConfigBase<SDKSettings> {
    // The back end's origin, without a trailing slash; empty for the local stand-in.
    std::string BaseUrl;
    // Shared with the back end.
    std::string CipherKey;
    std::string SignSalt;

    // The keys of the two configuration files are made from these and the bundle id.
    std::string AppConfigMarker;
    std::string SdkConfigMarker;
    std::string BundleId;

    std::string PrivacySite;
    // The collector of user analytics; empty turns that service off.
    std::string TDServerURL;

    // What the offline client pretends to find.
    std::string OfflineBindAccount;
    std::string OfflineHeadUrl;
};
BOOST_DESCRIBE_STRUCT(SDKSettings, (),
                      (BaseUrl, CipherKey, SignSalt, AppConfigMarker, SdkConfigMarker, BundleId, PrivacySite,
                       TDServerURL, OfflineBindAccount, OfflineHeadUrl))

}  // namespace threefold
