#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/Format.h"

namespace threefold {

enum class LogLevel { Info, Warning, Error };

// The log; any thread may write to it. A text without arguments is written as it stands.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Info(std::string_view text, const Args&... args) {
        WriteFormatted(LogLevel::Info, text, args...);
    }
    template <class... Args>
    static void Warning(std::string_view text, const Args&... args) {
        WriteFormatted(LogLevel::Warning, text, args...);
    }
    template <class... Args>
    static void Error(std::string_view text, const Args&... args) {
        WriteFormatted(LogLevel::Error, text, args...);
    }
    static void Write(LogLevel level, std::string_view text);

    // While off, only errors are written: they are all there is to go by when a player reports a fault.
    static void SetEnabled(bool enabled);
    // Lines go to this file from now on, and only errors to the terminal as well. An empty path closes the file.
    static void SetFile(const std::filesystem::path& file);
    // The listener takes the terminal's place and hears every line, also while the log is off.
    static void SetListener(Listener listener);

private:
    template <class... Args>
    static void WriteFormatted(LogLevel level, std::string_view text, const Args&... args) {
        if constexpr (sizeof...(Args) == 0)
            Write(level, text);
        else
            Write(level, Format(text, args...));
    }
};

// Runs one outward call of the frame. A fault in it is logged and does not take the other calls with it.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& fault) {
        Log::Error(fault.what());
    }
}

}  // namespace threefold
