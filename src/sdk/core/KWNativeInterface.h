#pragma once

#include <string>

#include "sdk/account/AccountTypes.h"
#include "sdk/ads/AdTypes.h"

namespace threefold {

class Camera;
class Node;

// What only the phone can do. A platform's bridge overrides what it has; the rest does nothing.
class IKWNative {
public:
    virtual ~IKWNative() = default;

    virtual bool H5AdsReady() { return false; }
    virtual double GetCurrentAdRevenue() { return 0; }
    virtual void ShowH5Ads(ADType) {}
    virtual void ShowLoadingView(int /*seconds*/) {}
    virtual void HideLoadingView() {}
    virtual void Login(KWLoginType type, LoginCallback callback) = 0;
    virtual void Logout(Action) {}
    virtual void sendUserInfo2Native(const UserInfo&) {}
    virtual void NativeReview() {}
    virtual std::string GetBundleId() = 0;
    virtual void ShowDebugMenu(const std::string& /*basic*/, const std::string& /*online*/, const std::string& /*sdk*/,
                               const std::string& /*sdkConfig*/) {}
    // The id itself comes to KWNativeCallback's waiters.
    virtual std::string GetDeviceID() = 0;
    virtual void Shake(int /*type*/, float /*intensity*/) {}
    virtual void ShowToast(const std::string&) {}
    virtual void LoadNative(const std::string& /*adUnitId*/) {}
    virtual void RemoveNative() {}
    virtual bool IsNativeAdReady() { return false; }
    // Without a camera the rectangle's own canvas says where it is on the screen.
    virtual void ShowNative(Node& /*rect*/, Camera*, const std::string& /*position*/) {}
};

// The bridge that this client runs with.
class KWNativeInterface {
public:
    static constexpr auto SDKVersion = "2.3.2";

    // Connects to the phone side on first use; when that throws, the next use tries again.
    static IKWNative& Instance();
};

}  // namespace threefold
