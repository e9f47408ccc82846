#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

class KWOtherConfigs {
public:
    // Read from remote configuration at every call.
    static bool IsDebugLog();
};

// The SDK's log, silent unless remote configuration switches it on, and the masks that keep secrets out of it.
class KWDebugger {
public:
    static constexpr auto MASK = "***";

    static void LogDebug(std::string_view text, const auto&... args) { Write(LogLevel::Info, text, args...); }
    static void LogWarning(std::string_view text, const auto&... args) { Write(LogLevel::Warning, text, args...); }
    static void LogError(std::string_view text, const auto&... args) { Write(LogLevel::Error, text, args...); }
    static void SetEngineLogEnabled(bool enabled) { Log::SetEnabled(enabled); }

    // Whether a value under this name is a token or a key.
    static bool IsSecret(std::string_view name);
    static SDKParams Masked(SDKParams params);
    // A text that is not JSON gives only its size, since there is no telling what it holds.
    static std::string MaskedJson(std::string_view text);
    static std::string Size(std::string_view text) { return Format("<{0} bytes>", text.size()); }

private:
    static void Write(LogLevel level, std::string_view text, const auto&... args) {
        if (!KWOtherConfigs::IsDebugLog()) return;
        const std::string line = sizeof...(args) == 0 ? std::string(text) : Format(text, args...);
        Log::Write(level, Format(level == LogLevel::Error ? "【KWSDK Error】 {0}" : "【KWSDK】 {0}", line));
    }
};

}  // namespace threefold
