#include "sdk/core/KWNativeCallback.h"

#include "engine/core/Json.h"
#include "engine/crypto/Crypto.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInteractiveProtocol;

namespace {

constexpr auto FALLBACK_ID = "android_gaid";

// A phone whose owner has opted out of tracking reports zeros.
bool IsUsableId(const std::string& id) {
    return !id.empty() && !id.starts_with("0000");
}

}  // namespace

std::string RspGaid::GetDeviceId() const {
    if (code == 0 && IsUsableId(gaid)) return gaid;
    std::string id = KWTools::GetPlayerPrefsString(FALLBACK_ID);
    if (!id.empty()) return id;

    id = SDKServices::Get().Attribution.DeviceId();
    if (!IsUsableId(id)) id = "KW" + crypto::ToHex(crypto::RandomBytes(15));
    KWTools::SavePlayerPrefsString(FALLBACK_ID, id);
    KWDebugger::LogError("[gaid] gaid {0} code {1} msg {2}", gaid, code, msg);
    return id;
}

std::optional<NativeCallback> NativeCallback::Parse(const std::string& json) {
    auto record = ParseJson<NativeCallback>(json);
    if (record) KWDebugger::LogDebug(record->ToString());
    return record;
}

std::string NativeCallback::ToString() const {
    return Format(
        "code:{0}\n ecpm:{1}\n currency:{2}\n placement:{3}\n networkFirm:{4}\n networkPlacementId:{5}"
        "\n adUnitIdentifier:{6}\n adFormat:{7}\n call:{8}\n msg:{9}",
        code, ecpm, currency, placement, networkFirm, networkPlacementId, adUnitIdentifier, adFormat, call, msg);
}

void AdInfo::LogAsEvent() const {
    KWAnalyticsManager::Instance().LogEvent(
        eventName, {{"Time", Time}, {"ad_platform", ad_platform}, {"ad_ecpm", ad_ecpm}, {"ad_id", ad_id}});
}

void KWBridgeCallback::callback(int code, const std::string& data) {
    mMainThread.Enqueue([code, data] { KWNativeCallback::Instance().Dispatch(code, data); });
}

void KWNativeCallback::Dispatch(int code, const std::string& data) {
    if (KWOtherConfigs::IsDebugLog()) KWDebugger::LogDebug("code = {0} data = {1}", code, KWDebugger::MaskedJson(data));
    if (const auto found = CallbackAction.find(code); found != CallbackAction.end()) found->second(data);
}

void KWNativeCallback::CallbackLoginResult(const std::string& data) {
    UnRegisterAction(REQ_LOGIN, {this, &KWNativeCallback::CallbackLoginResult});
    LoginInfo login{.loginMsg = "The sign-in answer cannot be read.",
                    .userInfo = {.loginType = KWLoginType::LOGIN_BY_GOOGLE}};
    if (const auto answer = ParseJson<RspLogin>(data)) {
        if (answer->code == 0) login.loginStatus = KWLoginStatus::LOGIN_STATUS_SUCC;
        login.loginMsg = answer->msg;
        login.userInfo = {KWLoginType::LOGIN_BY_GOOGLE, answer->id,      answer->idToken, answer->email,
                          answer->displayName,          answer->photoUrl};
        KWDebugger::LogDebug("Login token received: {0}", KWDebugger::MASK);
    }
    mLoginCallback(login);
}

void KWNativeCallback::CallbackLogoutResult(const std::string&) {
    UnRegisterAction(REQ_LOGOUT, {this, &KWNativeCallback::CallbackLogoutResult});
    mLogoutCallback();
}

void KWNativeCallback::CallbackReviewResult(const std::string&) {
    UnRegisterAction(REQ_REVIEW, {this, &KWNativeCallback::CallbackReviewResult});
}

void KWNativeCallback::CallbackDeviceResult(const std::string& data) {
    UnRegisterAction(REQ_GAID, {this, &KWNativeCallback::CallbackDeviceResult});
    // An unreadable answer counts as one without an id: a login is waiting for it.
    const RspGaid answer = ParseJson<RspGaid>(data).value_or(RspGaid{});
    KWAnalyticsManager::Instance().SetSuperProperties({{"device_id", answer.GetDeviceId()}});
    mGetDeviceIDCallback.Take()(answer);
}

void KWNativeCallback::CallbackLogNativeEvent(const std::string& data) {
    if (const auto info = ParseJson<AdInfo>(data)) info->LogAsEvent();
}

}  // namespace threefold
