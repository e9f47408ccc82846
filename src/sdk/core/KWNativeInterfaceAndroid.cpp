/*
 * Each operation becomes one request with a numeric code and, where needed, JSON arguments to the
 * phone side. Plain requests read the returned text at once. Login, logout, review and device id
 * go through Ask, which ties a KWNativeCallback handler to the same code, so their outcome comes
 * later through the receiver. LoadNative stores the ad unit that ShowNative sends again, so
 * loading comes before showing.
 */
#include "sdk/core/KWNativeInterfaceAndroid.h"

#include "engine/app/Application.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/SDKServices.h"
#include "sdk/server/KWServer.h"

namespace threefold {

using namespace KWInteractiveProtocol;

IKWNative& KWNativeInterface::Instance() {
    return Singleton<KWNativeInterfaceAndroid>();
}

KWNativeInterfaceAndroid::KWNativeInterfaceAndroid() : jo(SDKServices::Get().Phone) {
    // Members are built before this body runs, so the receiver is complete when the phone side
    // gets it, and as a member it lives as long as the bridge.
    Guarded([this] { jo.Init(mReceiver); });
}

std::string KWNativeInterfaceAndroid::SendRequest(int code, const SDKParams& arguments) {
    std::string answer;
    // No arguments are sent as an empty text, not as an empty JSON object. A failed call leaves
    // `answer` untouched and so empty.
    Guarded([&] { answer = jo.Request(code, arguments.empty() ? "" : KWServer::ConvertDictionaryToJson(arguments)); });
    return answer;
}

std::string KWNativeInterfaceAndroid::Ask(int code, void (KWNativeCallback::*handler)(const std::string&),
                                          const SDKParams& arguments) {
    KWNativeCallback& callbacks = KWNativeCallback::Instance();
    // Registered before the request goes out, so that an answer that comes at once finds its
    // handler. The handler takes back one registration of itself, so each request has to add one
    // anew.
    callbacks.RegisterAction(code, {&callbacks, handler});
    return SendRequest(code, arguments);
}

bool KWNativeInterfaceAndroid::H5AdsReady() {
    // Anything but "1" means not ready, including the empty text of a failed call.
    return SendRequest(REQ_IS_H5_READY) == "1";
}

double KWNativeInterfaceAndroid::GetCurrentAdRevenue() {
    // A text that is no number, such as the empty one of a failed call, counts as no revenue.
    return ParseNumber<double>(SendRequest(REQ_GET_H5_REVENUE)).value_or(0);
}

void KWNativeInterfaceAndroid::ShowH5Ads(ADType type) {
    // Types other than these two send nothing.
    if (type == ADType::Intersitital) SendRequest(REQ_SHOW_H5_INTERAD);
    if (type == ADType::Reward) SendRequest(REQ_SHOW_H5_REWARDAD);
}

void KWNativeInterfaceAndroid::ShowLoadingView(int seconds) {
    SendRequest(
        REQ_SHOW_LOADING_VIEW,
        {{CONSTANT_SECOND, std::to_string(seconds)}, {TOAST_MSG, ""}, {TOAST_MSG_2, ""}, {CONSTANT_SWITCH, "0"}});
}

void KWNativeInterfaceAndroid::HideLoadingView() {
    SendRequest(REQ_HIDE_LOADING_VIEW);
}

void KWNativeInterfaceAndroid::Login(KWLoginType type, LoginCallback callback) {
    // There is one slot, so a second login before the first is answered replaces the first one's
    // callback. It is filled before the request so that the answer finds it.
    KWNativeCallback::Instance().mLoginCallback = callback;
    Ask(REQ_LOGIN, &KWNativeCallback::CallbackLoginResult,
        {{CONSTANT_LOGIN_TYPE, EnumName(type)}, {CONSTANT_GOOGLE_SERVER_CLIENT_ID, ""}});
}

void KWNativeInterfaceAndroid::Logout(Action callback) {
    KWNativeCallback::Instance().mLogoutCallback = callback;
    Ask(REQ_LOGOUT, &KWNativeCallback::CallbackLogoutResult);
}

void KWNativeInterfaceAndroid::sendUserInfo2Native(const UserInfo& user) {
    // The login type goes as its number here, whereas Login sends the enumerator's name under the
    // same key.
    SendRequest(REQ_SEND_USER_INFO, {{CONSTANT_LOGIN_TYPE, static_cast<int>(user.loginType)},
                                     {"userID", user.userID},
                                     {"token", user.token},
                                     {"email", user.email},
                                     {"nickName", user.nickName},
                                     {"photoUrl", user.photoUrl},
                                     {"firstLogin", user.firstLogin}});
}

void KWNativeInterfaceAndroid::NativeReview() {
    Ask(REQ_REVIEW, &KWNativeCallback::CallbackReviewResult);
}

std::string KWNativeInterfaceAndroid::GetBundleId() {
    return jo.PackageName();
}

std::string KWNativeInterfaceAndroid::GetDeviceID() {
    return Ask(REQ_GAID, &KWNativeCallback::CallbackDeviceResult);
}

void KWNativeInterfaceAndroid::Shake(int type, float intensity) {
    // The length grows with the intensity and, faster, with the type: type 1 at intensity 0.5
    // gives 10 + 20 = 30, type 2 at intensity 1 gives 30 + 80 = 110.
    const int milliseconds = static_cast<int>(static_cast<float>(type + 1) * intensity * 10) + 20 * type * type;
    SendRequest(REQ_SHAKE, {{CONSTANT_MILLISECONDS, std::to_string(milliseconds)}});
}

void KWNativeInterfaceAndroid::ShowToast(const std::string& text) {
    SendRequest(REQ_SHOW_TOAST, {{TOAST_MSG, text}});
}

void KWNativeInterfaceAndroid::LoadNative(const std::string& adUnitId) {
    mNativeAdUnit = adUnitId;
    SendRequest(REQ_LOAD_NATIVE,
                {{APPLOVIN_KEY, KWStaticParams::Instance().ApplovinKey}, {NATIVE_AD_UNITID, adUnitId}});
}

void KWNativeInterfaceAndroid::RemoveNative() {
    SendRequest(REQ_HIDE_NATIVE);
}

bool KWNativeInterfaceAndroid::IsNativeAdReady() {
    return SendRequest(REQ_NATIVE_READY) == "1";
}

void KWNativeInterfaceAndroid::ShowNative(Node& rect, Camera* camera, const std::string& position) {
    // Both branches yield screen coordinates with the origin at the bottom. On a screen 1920 high,
    // a rectangle whose upper edge lies at 500 is sent with y = 1420.
    const Rect onScreen = camera ? camera->WorldToScreen().Bounds(rect.WorldRect()) : ScreenRectOf(rect);
    const auto text = [](float number) { return Format("{0}", number); };
    // The phone measures from the top edge, the engine from the bottom.
    const std::string x = text(onScreen.Min.x),
                      y = text(static_cast<float>(Application::Current().ScreenSize().y) - onScreen.Max.y);
    const std::string width = text(onScreen.Width()), height = text(onScreen.Height());
    KWDebugger::LogDebug("native position x:{0} y:{1} w:{2} h:{3}", x, y, width, height);
    // The ad unit is the one of the last LoadNative, and empty when there was none.
    SendRequest(REQ_SHOW_NATIVE, {{"x", x},
                                  {"y", y},
                                  {"width", width},
                                  {"height", height},
                                  {"pos", position},
                                  {APPLOVIN_KEY, KWStaticParams::Instance().ApplovinKey},
                                  {NATIVE_AD_UNITID, mNativeAdUnit}});
}

}  // namespace threefold
