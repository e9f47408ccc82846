/*
 * Answers the requests that the SDK sends to the phone, and the platform's sign-in. A request is
 * offered to Intercept first and then handled by its code: some answers are returned directly,
 * others reach the receiver later through CallBack with the same code. Both kinds of login take
 * their player from the device's settings, where an empty name means that nobody signs in.
 */
#include "standin/device/LocalPhone.h"

#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/SDKJson.h"
#include "sdk/core/SDKSettings.h"
#include "standin/device/DeviceScreens.h"
#include "standin/device/DeviceSettings.h"

namespace threefold::standin {

using namespace KWInteractiveProtocol;

namespace {

constexpr auto NOBODY_SIGNED_IN = "Canceled";
// Every start-up login passes through a sign-in, so this keeps it behind the remote configuration, which takes four
// frames at most. The game looks for the maintenance flag only once, right after its login.
constexpr int SIGN_IN_FRAMES = 6;

std::string LoginAnswer() {
    RspLogin answer;
    // One setting serves as both id and name: "Ann" signs in as id "Ann" with the name "Ann".
    answer.id = answer.displayName = DeviceSettings::Instance().SignInPlayer;
    if (answer.id.empty()) {
        answer.code = 1;
        answer.msg = NOBODY_SIGNED_IN;
    }
    return ToJsonText(answer);
}

void Dismiss(Node* screen) {
    if (screen) screen->Destroy();
}

}  // namespace

std::string LocalPhone::Request(int code, const std::string& json) {
    // An empty string counts as an answer too; the phone goes on only when the optional holds
    // nothing.
    if (const auto answer = Intercept(code, json)) return *answer;
    switch (code) {
        case REQ_LOGIN:
            CallBack(code, LoginAnswer());
            break;
        case REQ_LOGOUT:
        case REQ_REVIEW:
            CallBack(code, "{}");
            break;
        case REQ_GAID:
            CallBack(code, ToJsonText(RspGaid{mDevice.StableId("advertising"), 0, ""}));
            break;
        case REQ_SHOW_TOAST:
            // The old toast goes first, so that at most one is on screen; the loading view below
            // does the same.
            Dismiss(mToast);
            mToast = PhoneToast::Show(TextOf(JsonOrNull(json), TOAST_MSG));
            break;
        case REQ_SHOW_LOADING_VIEW:
            Dismiss(mLoadingView);
            mLoadingView = OpenDeviceScreen("PhoneLoading");
            break;
        case REQ_HIDE_LOADING_VIEW:
            Dismiss(mLoadingView);
            break;
        case REQ_NATIVE_READY:
        case REQ_IS_H5_READY:
        case REQ_GET_H5_REVENUE:
            // These three are answered in the return value, with no callback: there are no native
            // or web adverts, and so no revenue from them.
            return "0";
    }
    return "";
}

void LocalPhone::CallBack(int code, std::string data) {
    mDevice.Later([this, code, data = std::move(data)] {
        // The receiver is looked up on delivery, so an answer is dropped if Init has not been
        // called by then.
        if (mReceiver) mReceiver->callback(code, data);
    });
}

std::string LocalPhone::PackageName() const {
    return SDKSettings::Instance().BundleId;
}

int LocalPhone::GameServicesStatus(int) const {
    // Zero stands for available. The minimum version asked for makes no difference.
    return DeviceSettings::Instance().GameServicesAvailable ? 0 : 1;
}

void LocalSignIn::SignIn(Mode, Delegate<void(const SignInResult&)> done) {
    const std::string& player = DeviceSettings::Instance().SignInPlayer;
    // The result is built before the wait, so a setting changed in those frames does not alter
    // this answer.
    const SignInResult result{!player.empty(), player.empty() ? NOBODY_SIGNED_IN : "Success", player, player, ""};
    mDevice.Later([done, result] { done(result); }, SIGN_IN_FRAMES);
}

}  // namespace threefold::standin
