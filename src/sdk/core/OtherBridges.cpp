/*
 * Answers the SDK's native calls where no phone side does. The default bridge calls back before it
 * returns, with a fixed test user, and takes the package name from a file. The other bridge only
 * stores the login callbacks in KWNativeCallback, or fills a table of entry points, for a later
 * caller.
 */
#include "sdk/core/OtherBridges.h"

#include <stdexcept>

#include "sdk/ads/KWH5Ad.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWLoadConfig.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKJson.h"

namespace threefold {

void KWNativeInterfaceDefault::Login(KWLoginType, LoginCallback callback) {
    callback(
        {KWLoginStatus::LOGIN_STATUS_SUCC, "", {.loginType = KWLoginType::LOGIN_BY_GOOGLE, .userID = "test-user"}});
}

std::string KWNativeInterfaceDefault::GetDeviceID() {
    // A caller that waits for the callback has to store it before this call, since it is run here,
    // ahead of the return.
    KWNativeCallback::Instance().mGetDeviceIDCallback.Take()(RspGaid{});
    return KWTools::DeviceUniqueIdentifier();
}

std::string KWNativeInterfaceDefault::GetBundleId() {
    if (!mPackageName.empty()) return mPackageName;
    const std::string text = ReadLastContentFile("google-services.json");
    if (text.empty()) throw std::runtime_error("google-services.json not exists.");
    // Text that cannot be parsed becomes null, which has no "client" member and so ends in the
    // exception below.
    const Json file = JsonOrNull(text);
    if (!file.contains("client") || file["client"].empty()) throw std::runtime_error("Illegal google-services.json");

    const Json::json_pointer info("/client_info/android_client_info");
    for (const Json& client : file["client"]) {
        // The first client with a package name wins: once the member is filled, later entries are
        // skipped, and later calls return it without reading the file.
        if (mPackageName.empty() && client.contains(info)) mPackageName = TextOf(client[info], "package_name");
    }
    return mPackageName;
}

void KWNativeInterfaceiOS::Login(KWLoginType type, LoginCallback callback) {
    KWNativeCallback::Instance().mLoginCallback = callback;
    KWDebugger::LogDebug("Login {0}", type);
}

void KWNativeInterfaceiOS::Logout(Action callback) {
    KWNativeCallback::Instance().mLogoutCallback = callback;
    KWDebugger::LogDebug("Logout");
}

void KWNativeInterfaceiOS::ShowH5Ads(ADType) {
    KWH5Ad* ads = &KWH5Ad::Instance();
    // The order is that of the fields in WebAdEntryPoints. The two start handlers share a type, so
    // swapping them would still compile.
    mWebAd = {{ads, &KWH5Ad::OnInterStartPlay},
              {ads, &KWH5Ad::OnRewardStartPlay},
              {ads, &KWH5Ad::OnInterAdClose},
              {ads, &KWH5Ad::OnRewardAdClose},
              {ads, &KWH5Ad::OnRewardPlayFail},
              [](const std::string& name, const std::string& json) {
                  KWSDKManager::Instance().LogEvent(name, KWTools::JsonToDictionary(json));
              }};
}

// This phone side sends every field as text.
void KWNativeInterfaceiOS::logEventHandle(const std::string& json) {
    const Json info = JsonOrNull(json);
    if (!info.is_object()) return;
    // A number that is missing or cannot be read counts as 0, so the event is logged all the same.
    AdInfo{TextOf(info, "eventName"), ParseNumber<float>(TextOf(info, "ad_ecpm")).value_or(0), TextOf(info, "ad_id"),
           TextOf(info, "ad_platform"), ParseNumber<int>(TextOf(info, "Time")).value_or(0)}
        .LogAsEvent();
}

}  // namespace threefold
