#pragma once

#include <boost/describe/class.hpp>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Singleton.h"
#include "sdk/account/AccountTypes.h"
#include "sdk/core/IPhoneSide.h"
#include "sdk/core/KWInteractiveProtocol.h"
#include "sdk/core/MainThreadDispatcher.h"

namespace threefold {

// The JSON records of the phone side's callbacks. A missing key keeps the default given here.

struct RspLogin {
    std::string channelName;
    int code = 0;
    std::string msg, email, displayName, id, familyName, givenName, idToken, photoUrl, serverAuthCode, accountName,
        accountType;
};
BOOST_DESCRIBE_STRUCT(RspLogin, (),
                      (channelName, code, msg, email, displayName, id, familyName, givenName, idToken, photoUrl,
                       serverAuthCode, accountName, accountType))

struct RspGaid {
    std::string gaid;
    int code = 0;
    std::string msg;

    // The advertising id when it is usable, else an id that is made once and then kept.
    std::string GetDeviceId() const;
};
BOOST_DESCRIBE_STRUCT(RspGaid, (), (gaid, code, msg))

struct RspReview {
    int code = 0;
    std::string msg;
};
BOOST_DESCRIBE_STRUCT(RspReview, (), (code, msg))

// A notice about a native or web advert.
struct NativeCallback {
    enum Code { Loaded = 0, LoadFailed = 1, Started = 2, PlayFailed = 3, Closed = 5, Paid = 6, Rewarded = 7 };

    int code = 0;
    double revenue = 0;
    double ecpm = 0;
    std::string currency = "USD";
    std::string placement, networkFirm, networkPlacementId, adUnitIdentifier, adFormat, call, msg;

    // Nothing for a text that is no such record.
    static std::optional<NativeCallback> Parse(const std::string& json);
    std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(NativeCallback, (),
                      (code, revenue, ecpm, currency, placement, networkFirm, networkPlacementId, adUnitIdentifier,
                       adFormat, call, msg))

struct RspH5AdEvent {
    std::string eventValue;
};
BOOST_DESCRIBE_STRUCT(RspH5AdEvent, (), (eventValue))

struct AdInfo {
    std::string eventName;
    float ad_ecpm = 0;
    std::string ad_id;
    std::string ad_platform;
    int Time = 0;

    void LogAsEvent() const;
};
BOOST_DESCRIBE_STRUCT(AdInfo, (), (eventName, ad_ecpm, ad_id, ad_platform, Time))

// Routes the phone side's callbacks to the handlers registered for their codes.
class KWNativeCallback : public Object {
public:
    using Handler = Delegate<void(const std::string&)>;

    LoginCallback mLoginCallback;
    Action mLogoutCallback;
    // Everyone who waits for the device id. The next answer runs each of them once.
    Delegate<void(const RspGaid&)> mGetDeviceIDCallback;

    static KWNativeCallback& Instance() { return Singleton<KWNativeCallback>(); }

    void RegisterAction(int code, const Handler& handler) { CallbackAction[code] += handler; }
    void UnRegisterAction(int code, const Handler& handler) { CallbackAction[code] -= handler; }
    void Dispatch(int code, const std::string& data);

    // Each of these four takes back one registration of itself.
    void CallbackLoginResult(const std::string& data);
    void CallbackLogoutResult(const std::string& data);
    void CallbackReviewResult(const std::string& data);
    void CallbackDeviceResult(const std::string& data);
    void CallbackLogNativeEvent(const std::string& data);

private:
    std::map<int, Handler> CallbackAction;
};

// Takes the phone side's callbacks, on whichever thread they come, to the main thread.
class KWBridgeCallback : public IPhoneCallback {
public:
    void callback(int code, const std::string& data) override;

private:
    MainThreadDispatcher& mMainThread = MainThreadDispatcher::Instance();
};

}  // namespace threefold
