#include "sdk/server/KWSensitive.h"

#include "sdk/core/KWDebugger.h"
#include "sdk/server/KWServer.h"

namespace threefold {

void KWSensitive::CheckSensitiveWords(const std::string& text, SensitiveType type,
                                      Delegate<void(bool, const std::string&)> callback, SensitiveAppType appType) {
    KWDebugger::LogDebug("CheckSensitiveWords text:{0} type:{1}", text, type);
    if (text.empty()) return;
    const auto onReply = [text, callback](int code, const std::string&, const SensitiveDataInfo& data) {
        const bool sensitive = code == 0 && data.has_sensitive;
        callback(!sensitive, sensitive ? data.content : text);
    };
    KWServer::Instance().CheckSensitiveWords(
        {{"biz_type", static_cast<int>(type)}, {"text", text}, {"app_type", static_cast<int>(appType)}}, onReply);
}

}  // namespace threefold
