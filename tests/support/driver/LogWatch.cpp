/*
 * Fails a test when an error is logged that it did not announce, or when an error it expected
 * never comes. Hear receives the log lines while a test runs and checks errors against the
 * allowances that ExpectError and AllowError add. The listener clears both lists before each test
 * and settles what is still awaited after it.
 */
#include "support/driver/LogWatch.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <mutex>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

struct Allowance {
    std::string Text;
    bool IsAwaited;
};

// The stand-in server logs from its own thread.
std::mutex mutex;
std::vector<Allowance> allowances;
std::vector<std::string> lines;

void Hear(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex);
    if (std::getenv("THREEFOLD_TEST_LOG")) std::cout << text << std::endl;
    // Looked up before the line is added, or each error would count as its own repeat. A repeated
    // text does not fail the test again.
    const bool isRepeat = level == LogLevel::Error && std::ranges::find(lines, text) != lines.end();
    lines.emplace_back(text);
    if (level != LogLevel::Error) return;
    bool isAllowed = false;
    // No early exit: one line can meet several allowances.
    for (auto& allowance : allowances) {
        if (text.find(allowance.Text) == text.npos) continue;
        allowance.IsAwaited = false;
        isAllowed = true;
    }
    if (!isAllowed && !isRepeat) ADD_FAILURE() << "Logged error: " << text;
}

class LogWatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        allowances.clear();
        lines.clear();
        Log::SetListener(Hear);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // The listener is still set here, so errors logged while the singletons go are judged too.
        DestroySingletons();
        Log::SetListener(nullptr);
        for (const auto& allowance : allowances)
            if (allowance.IsAwaited) ADD_FAILURE() << "Expected an error that contains: " << allowance.Text;
    }
};

}  // namespace

void ExpectError(std::string text) {
    const std::lock_guard lock(mutex);
    allowances.push_back({std::move(text), true});
}

void AllowError(std::string text) {
    const std::lock_guard lock(mutex);
    allowances.push_back({std::move(text), false});
}

std::vector<std::string> LoggedLines() {
    const std::lock_guard lock(mutex);
    return lines;
}

bool WasLogged(std::string_view text) {
    return TimesLogged(text) > 0;
}

long TimesLogged(std::string_view text) {
    // Counts on a copy, with the mutex already released; a line that holds the text twice counts
    // once.
    return std::ranges::count_if(LoggedLines(), [text](const auto& line) { return line.find(text) != line.npos; });
}

}  // namespace threefold

int main(int argc, char** argv) {
    // Days turn at local midnight, so the tests' calendar means the same everywhere only in one time zone.
    setenv("TZ", "UTC", 1);
    testing::InitGoogleMock(&argc, argv);
    // GoogleTest takes ownership of the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new threefold::LogWatch);
    return RUN_ALL_TESTS();
}
