#pragma once

#include "sdk/core/KWNativeInterface.h"

// The bridges of the platforms that this client does not run on.
namespace threefold {

// For running without a phone side: answers at once and by itself.
class KWNativeInterfaceDefault : public IKWNative {
public:
    void Login(KWLoginType type, LoginCallback callback) override;
    // From the services file in the content folder; throws std::runtime_error without a sound one.
    std::string GetBundleId() override;
    std::string GetDeviceID() override;

private:
    std::string mPackageName;
};

// Has no phone side to talk to in this build.
class KWNativeInterfaceiOS : public IKWNative {
public:
    // What the phone side calls while it plays a web advert.
    struct WebAdEntryPoints {
        Delegate<void(double ecpm)> InterStarted;
        Delegate<void(double ecpm)> RewardStarted;
        Action InterClosed;
        Delegate<void(bool rewarded)> RewardClosed;
        Action RewardFailed;
        Delegate<void(const std::string& name, const std::string& json)> Event;
    };

    void ShowH5Ads(ADType type) override;
    void Login(KWLoginType type, LoginCallback callback) override;
    void Logout(Action callback) override;
    std::string GetBundleId() override { return ""; }
    std::string GetDeviceID() override { return ""; }
    std::string GetBuildVersionCode() { return ""; }
    static void logEventHandle(const std::string& json);
    // Empty until a web advert has been asked for.
    const WebAdEntryPoints& WebAd() const { return mWebAd; }

private:
    WebAdEntryPoints mWebAd;
};

}  // namespace threefold
