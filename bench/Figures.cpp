/*
 * Runs the registered benchmarks and prints the counters they set beside their targets. A table
 * ties each counter's key to its words, unit and limit, and the reporter looks up every key in
 * every run, so a counter without a row is not printed. The stopwatch and the two statistics turn
 * timings into such counters. The environment is set before any benchmark starts a game.
 */
#include "Figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace threefold {
namespace {

struct Figure {
    const char* Counter;
    const char* Words;
    const char* Unit;
    int Decimals;
    double Target;
    // Turns the target from an upper limit into a lower one.
    bool IsMoreBetter = false;
};

// The keys must match the counters' names exactly. Within a run, figures are printed in this
// order.
constexpr Figure FIGURES[] = {
    {"update_mean", "18 against 18: update, layout and batching, mean", "ms", 2, 1},
    {"update_p99", "18 against 18: the same, 99th percentile", "ms", 2, 4},
    {"fight_frame", "18 against 18: whole frame, mean", "ms", 1, 16},
    {"fight_calls", "18 against 18: draw calls, most", "", 0, 60},
    {"home_frame", "home screen: whole frame, mean", "ms", 1, 16},
    {"home_calls", "home screen: draw calls, most", "", 0, 60},
    {"speed", "18 against 18, undrawn: times real time", "x", 0, 100, true},
    {"start", "process start to a usable home screen", "ms", 0, 1000},
    {"main_thread", "home screen: the main thread is busy for", "%", 0, 50},
    {"opening", "first opening of a screen, slowest", "ms", 1, 50},
    {"save", "saving a full collection", "ms", 3, 0.5},
    {"order_save", "caching a paid order with its token", "ms", 3, 50},
    {"order_removal", "removing a settled order from the cache", "ms", 3, 50},
    {"levels_peak", "peak memory over 100 levels", "MB", 0, 300},
    {"screens_peak", "peak memory over every screen", "MB", 0, 300},
    {"growth", "memory growth from the 10th to the 100th level", "%", 1, 5},
};

// Prints each figure beside its target.
class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override {
        fmt::print("540 x 960 on software OpenGL, {} cores, load {:.1f}\n\n", context.cpu_info.num_cpus,
                   context.cpu_info.load_avg.at(0));
        // False would keep the benchmarks from running.
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            for (const Figure& figure : FIGURES)
                if (const auto found = run.counters.find(figure.Counter); found != run.counters.end())
                    Print(figure, found->second);
            if (!run.report_label.empty()) fmt::print("    {}\n", run.report_label);
        }
        // Shows each result at once, even when the output goes to a pipe and a later benchmark
        // fails.
        std::fflush(stdout);
    }

private:
    static void Print(const Figure& figure, double value) {
        // A value equal to its target still holds.
        const bool holds = figure.IsMoreBetter ? value >= figure.Target : value <= figure.Target;
        fmt::print("{:<50} {:>7.{}f} {:<3} {:<8} {:>4} {:<3} {}\n", figure.Words, value, figure.Decimals, figure.Unit,
                   figure.IsMoreBetter ? "at least" : "at most", figure.Target, figure.Unit, holds ? "ok" : "MISSED");
    }
};

}  // namespace

double Stopwatch::Lap() {
    const auto now = std::chrono::steady_clock::now();
    // The exchange makes this reading the start of the next lap, so consecutive laps leave no gap.
    return std::chrono::duration<double, std::milli>(now - std::exchange(mStart, now)).count();
}

double Mean(const std::vector<double>& values) {
    // Needs at least one value.
    return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

// Takes a copy, so the caller's values keep their order.
double Percentile(std::vector<double> values, int percent) {
    std::ranges::sort(values);
    // Rounds the position down: of 720 values, the 99th percentile is at index 719 * 99 / 100 =
    // 711. An empty list makes at() throw.
    return values.at((values.size() - 1) * percent / 100);
}

}  // namespace threefold

int main(int argc, char** argv) {
    // In the environment, so that the real program inherits them.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

    benchmark::Initialize(&argc, argv);
    // Initialize has removed the options it knows, so whatever is left is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    try {
        threefold::FigureReporter reporter;
        // An exception in one benchmark ends them all with a failure. A missed target is only
        // printed and does not change the exit status.
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& fault) {
        fmt::print(stderr, "threefold-bench: {}\n", fault.what());
        return EXIT_FAILURE;
    }
}
