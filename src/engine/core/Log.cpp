/*
 * Sends each log line to a listener, a rotating file and the terminal, as far as each is set and
 * allowed. All callers share one set of outputs, made on first use. Its lock covers writing as
 * well as swapping the file or listener, which the unlocked `_st` sinks depend on.
 */
#include "engine/core/Log.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/Files.h"

namespace threefold {
namespace {

// In bytes: 2 * 1,048,576 = 2,097,152, after which the file rotates.
constexpr std::size_t FILE_LIMIT = 2 << 20;

struct Outputs {
    // Recursive, because a listener may itself log, and a fault inside SetFile is logged by
    // Guarded while the lock is held.
    std::recursive_mutex Mutex;
    std::atomic<bool> Enabled = true;
    Log::Listener Listener;
    spdlog::logger Terminal{"threefold", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::unique_ptr<spdlog::logger> File;
};

Outputs& TheOutputs() {
    static Outputs outputs;
    return outputs;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& outputs = TheOutputs();
    const std::lock_guard lock(outputs.Mutex);
    const bool isError = level == LogLevel::Error;
    if (outputs.Listener) outputs.Listener(level, text);
    if (!outputs.Enabled && !isError) return;
    const auto severity = isError                      ? spdlog::level::err
                          : level == LogLevel::Warning ? spdlog::level::warn
                                                       : spdlog::level::info;
    if (outputs.File) outputs.File->log(severity, text);
    if (!outputs.Listener && (isError || !outputs.File)) outputs.Terminal.log(severity, text);
}

void Log::SetEnabled(bool enabled) {
    TheOutputs().Enabled = enabled;
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& outputs = TheOutputs();
    const std::lock_guard lock(outputs.Mutex);
    // Closed before the new file opens, so if that fails, lines fall back to the terminal or the
    // listener.
    outputs.File.reset();
    if (file.empty()) return;
    Guarded([&] {
        MakeOwnerOnly(file);
        std::error_code absent;
        // The rotated copy of an earlier run, `a.1.log` for `a.log`, may not exist; the error code
        // absorbs that.
        std::filesystem::permissions(spdlog::sinks::rotating_file_sink_st::calc_filename(file.string(), 1),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, absent);
        // Each rotation opens a new file, which the process's mask may leave open to others.
        spdlog::file_event_handlers handlers;
        handlers.after_open = [](const spdlog::filename_t&, std::FILE* stream) {
            ::fchmod(::fileno(stream), S_IRUSR | S_IWUSR);
        };
        // Keeps one rotated copy, and appends to an existing file rather than rotating it on
        // opening.
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), FILE_LIMIT, 1, false, handlers);
        outputs.File = std::make_unique<spdlog::logger>("threefold", std::move(sink));
        outputs.File->flush_on(spdlog::level::info);
    });
}

void Log::SetListener(Listener listener) {
    auto& outputs = TheOutputs();
    const std::lock_guard lock(outputs.Mutex);
    outputs.Listener = std::move(listener);
}

}  // namespace threefold
