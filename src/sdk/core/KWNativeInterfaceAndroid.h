#pragma once

#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

// Turns each operation into one numbered request to the phone side.
class KWNativeInterfaceAndroid : public IKWNative {
public:
    KWNativeInterfaceAndroid();

    bool H5AdsReady() override;
    double GetCurrentAdRevenue() override;
    void ShowH5Ads(ADType type) override;
    void ShowLoadingView(int seconds) override;
    void HideLoadingView() override;
    void Login(KWLoginType type, LoginCallback callback) override;
    void Logout(Action callback) override;
    void sendUserInfo2Native(const UserInfo& user) override;
    void NativeReview() override;
    std::string GetBundleId() override;
    std::string GetDeviceID() override;
    void Shake(int type, float intensity) override;
    void ShowToast(const std::string& text) override;
    void LoadNative(const std::string& adUnitId) override;
    void RemoveNative() override;
    bool IsNativeAdReady() override;
    void ShowNative(Node& rect, Camera* camera, const std::string& position) override;

private:
    // A failed call is logged and yields no text.
    std::string SendRequest(int code, const SDKParams& arguments = {});
    // For the requests that are answered by a callback of their own code.
    std::string Ask(int code, void (KWNativeCallback::*handler)(const std::string&), const SDKParams& arguments = {});

    IPhoneSide& jo;
    KWBridgeCallback mReceiver;
    std::string mNativeAdUnit;
};

}  // namespace threefold
