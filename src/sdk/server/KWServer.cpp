#include "sdk/server/KWServer.h"

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/crypto/Crypto.h"
#include "sdk/analytics/KWAdjustManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKJson.h"
#include "sdk/core/SDKServices.h"
#include "sdk/core/SDKSettings.h"

namespace threefold {
namespace {

// The back end reads a value that this build lacks as null; the signature takes it as an empty text.
SDKValue OrNull(const std::string& text) {
    return text.empty() ? SDKValue(nullptr) : SDKValue(text);
}

}  // namespace

KWServer::KWServer()
    : BASE_URL(SDKSettings::Instance().BaseUrl),
      XXTEA_KEY(SDKSettings::Instance().CipherKey),
      mSignSalt(SDKSettings::Instance().SignSalt) {}

// The key ships with the game, so an enciphered text is as good as a plain one: only lengths reach the log and the
// caller's message, which may end up in a dialog or an event.
template <class T>
void KWServer::Post(const std::string& path, SDKParams arguments, Callback<T> callback, HttpHeaders headers) {
    const auto onReply = [this, callback](int code, const std::string& text) {
        KWDebugger::LogDebug("[server] res ====> code : {0} res : {1}", code,
                             code == 0 ? KWDebugger::Size(text) : text);
        if (code != 0) return callback(code, text, T{});

        Response<T> response;
        try {
            const Json reply = JsonOrNull(DecryptResponseBody(text));
            if (!reply.is_object()) throw std::invalid_argument("The reply is not a JSON object.");
            FromJson(reply, response);
            KWDebugger::LogDebug("[server][res] {0}", KWDebugger::MaskedJson(DumpJson(reply)));
        } catch (const std::exception& error) {
            // A JSON error may quote the value that did not fit.
            const char* reason =
                dynamic_cast<const JsonError*>(&error) ? "The reply has an unexpected form." : error.what();
            const std::string message =
                Format("[server] Data conversion exception。{0} {1}", reason, KWDebugger::Size(text));
            KWDebugger::LogError(message);
            return callback(FAILED_ON_THE_WAY, message, T{});
        }
        KWDebugger::LogDebug("[server] resp ====> code : {0} res : {1}", response.code, response.msg);
        callback(response.code, response.msg, response.data);
    };
    Send(path, std::move(arguments), std::move(headers), {this, onReply});
}

template void KWServer::Post(const std::string&, SDKParams, Callback<ServerBackLoginInfo>, HttpHeaders);
template void KWServer::Post(const std::string&, SDKParams, Callback<ServerBackBindInfo>, HttpHeaders);
template void KWServer::Post(const std::string&, SDKParams, Callback<NoData>, HttpHeaders);
template void KWServer::Post(const std::string&, SDKParams, Callback<DataInfo>, HttpHeaders);
template void KWServer::Post(const std::string&, SDKParams, Callback<SensitiveDataInfo>, HttpHeaders);

void KWServer::CheckSensitiveWords(const SDKParams& arguments, Callback<SensitiveDataInfo> callback) {
    Post<SensitiveDataInfo>("/obq/user/censor-text", arguments, callback);
}

void KWServer::VerifyPurchase(const SDKParams& arguments, Callback<DataInfo> callback) {
    Post<DataInfo>("/velk/report/iap", arguments, callback);
}

void KWServer::CheckOrder(const SDKParams& arguments, Callback<DataInfo> callback) {
    Post<DataInfo>("/velk/iap/check-order", arguments, callback);
}

void KWServer::Send(const std::string& path, SDKParams arguments, HttpHeaders headers,
                    Delegate<void(int, const std::string&)> onReply) {
    AddBaseParameters(arguments);
    arguments["sign"] = Sign(arguments);
    const std::string url = BASE_URL + path;
    KWDebugger::LogDebug("[server] url=> {0}", url);
    KWDebugger::LogDebug("[server] requestBody=> {0}", ConvertDictionaryToJson(KWDebugger::Masked(arguments)));

    headers["params"] = EncryptRequestBody(ConvertDictionaryToJson(arguments));
    headers["encrypt"] = "true";
    KWExtensions::AddIfNotExists(headers, {{"Is-Dev", "0"}, {"Platform", KWTools::PlatformName()}});
    KWRequestHandler::Instance().SendPostRequest(url, "", headers, onReply);
}

void KWServer::AddBaseParameters(SDKParams& arguments) {
    const std::string deviceId = KWTools::GetPlayerPrefsString(KWTools::DEVICE_ID);
    const std::string userId = KWTools::GetPlayerPrefsString(KWTools::USER_ID);
    const std::string attributionId = SDKServices::Get().Attribution.DeviceId();

    KWExtensions::AddIfNotExists(arguments, {{"sdk_version", KWNativeInterface::SDKVersion},
                                             {"package_name", OrNull(KWStaticParams::Instance().BundleID)},
                                             {"platform", "android"},
                                             {"platform_os", "android"},
                                             {"channel", "googleplay"},
                                             {"device_type", "Android"},
                                             {"platform_channel", "gp"},
                                             {"app_version", OrNull(Application::Current().Version())},
                                             {"app_version_code", ""},
                                             {"language", "ZH"},
                                             {"ip", ""},
                                             {"device_id", deviceId},
                                             {"adjust_adid", attributionId},
                                             {"app_u8id", ""},
                                             {"app_name", OrNull(Application::Current().Options().Name)},
                                             {"model", ""},
                                             {"screen_size", ""},
                                             {"network_type", ""},
                                             {"ua", ""},
                                             {"idfa", ""},
                                             {"idfv", ""},
                                             {"gaid", deviceId},
                                             {"oaid", ""},
                                             {"android_id", ""},
                                             {"adid", attributionId},
                                             {"fire_adid", ""}});
    KWExtensions::AddIfNotExists(arguments, KWAdjustManager::Properties(KWAdjustManager::SavedAttribution()));
    KWExtensions::AddIfNotExists(arguments, {{"referrer", ""},
                                             {"memory", ""},
                                             {"memory_usage", ""},
                                             {"country", ""},
                                             {"user_id", userId},
                                             {"user_type", KWTools::GetPlayerPrefsInt(KWTools::USER_TYPE)},
                                             {"ss_distinct_id", SDKServices::Get().UserAnalytics.DistinctId()},
                                             {"ss_account_id", userId},
                                             {"ts", std::to_string(KWTimeTools::GetCurrentTimestamp())}});
}

std::string KWServer::Sign(const SDKParams& arguments) const {
    const auto text = [&](const char* key) { return arguments.ValueOr(key).Text(); };
    return crypto::Md5Hex(
        Format("{0}platform={1}packagename={2}channel={3}appversion={4}appversioncode={5}language={6}ip={7}ts={8}",
               mSignSalt, text("platform"), text("package_name"), text("channel"), text("app_version"),
               text("app_version_code"), text("language"), text("ip"), text("ts")));
}

std::string KWServer::ConvertDictionaryToJson(const SDKParams& params) {
    return DumpJson(ToJson(params));
}

std::string KWServer::EncryptRequestBody(const std::string& json) const {
    const std::string hex = KWConvertUtils::BytesToHexString(crypto::XxteaEncrypt(json, XXTEA_KEY), false);
    KWDebugger::LogDebug("[KWServer] [EncryptRequestBody] requestBody = {0} encryptRequestBody = {1}",
                         KWDebugger::Size(json), KWDebugger::Size(hex));
    return hex;
}

std::string KWServer::DecryptResponseBody(const std::string& text) const {
    const auto plain = crypto::XxteaDecrypt(KWConvertUtils::HexStringToBytes(text), XXTEA_KEY);
    if (!plain) throw std::invalid_argument("The reply cannot be deciphered.");
    KWDebugger::LogDebug("[KWServer] [DecryptResponseBody] responseBody = {0} decryptResponseBody = {1}",
                         KWDebugger::Size(text), KWDebugger::Size(*plain));
    return *plain;
}

}  // namespace threefold
