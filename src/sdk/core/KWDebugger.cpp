#include "sdk/core/KWDebugger.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/ConfigKeys.h"
#include "sdk/core/KWInnerStaticSting.h"

namespace threefold {
namespace {

void MaskSecrets(Json& json) {
    if (!json.is_structured()) return;
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
        if (json.is_object() && KWDebugger::IsSecret(entry.key())) *entry = KWDebugger::MASK;
        MaskSecrets(*entry);
    }
}

}  // namespace

bool KWOtherConfigs::IsDebugLog() {
    return KWAnalyticsManager::Instance().GetRemoteConfigStr(KWInnerStaticSting::KW_ENABLE_LOG, "0") == "1";
}

bool KWDebugger::IsSecret(std::string_view name) {
    const std::string lower = ToLower(name);
    // These two configuration entries hold a token and a key without saying so.
    if (lower == ConfigKeys::KEY_ADJUST_ID || lower == ConfigKeys::KEY_TopOn_AppId) return true;
    return lower.ends_with("token") || lower.ends_with("key") || lower.ends_with("secret") || lower == "serverauthcode";
}

SDKParams KWDebugger::Masked(SDKParams params) {
    for (auto& [name, value] : params) {
        if (IsSecret(name)) value = MASK;
    }
    return params;
}

std::string KWDebugger::MaskedJson(std::string_view text) {
    auto json = ParseJsonValue(text);
    if (!json || !json->is_structured()) return Size(text);
    MaskSecrets(*json);
    return DumpJson(*json);
}

}  // namespace threefold
