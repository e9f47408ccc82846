#pragma once

#include "engine/scene/Node.h"
#include "sdk/account/IPlayerSignIn.h"
#include "sdk/core/IPhoneSide.h"
#include "standin/device/DeviceBase.h"

namespace threefold::standin {

// The phone side of the SDK. It has an advertising id, a toast and a loading view, but no native or web adverts.
class LocalPhone : public IPhoneSide {
public:
    // Sees each request first. An answer that it gives takes the place of the phone's own behaviour.
    Delegate<std::optional<std::string>(int code, const std::string& json)> Intercept;

    explicit LocalPhone(DeviceBase& device) : mDevice(device) {}

    void Init(IPhoneCallback& receiver) override { mReceiver = &receiver; }
    std::string Request(int code, const std::string& json) override;
    std::string PackageName() const override;
    int VersionCode() const override { return 1; }
    int GameServicesStatus(int minimumVersion) const override;

    void CallBack(int code, std::string data);

private:
    DeviceBase& mDevice;
    IPhoneCallback* mReceiver = nullptr;
    Ref<Node> mToast;
    Ref<Node> mLoadingView;
};

// The platform's sign-in, which knows only the player that the device's settings name.
class LocalSignIn : public IPlayerSignIn {
public:
    explicit LocalSignIn(DeviceBase& device) : mDevice(device) {}

    void SignIn(Mode mode, Delegate<void(const SignInResult&)> done) override;

private:
    DeviceBase& mDevice;
};

}  // namespace threefold::standin
