#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace threefold {

// Measures wall time, in milliseconds.
class Stopwatch {
public:
    // Since the last lap, or else since it was made.
    double Lap();

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

double Mean(const std::vector<double>& values);
double Percentile(std::vector<double> values, int percent);

// Makes a function a benchmark that runs once. It reports counters, which Figures.cpp gives their words and targets.
#define MEASURE(Name)                    \
    static void Name(benchmark::State&); \
    BENCHMARK(Name)->Iterations(1);      \
    static void Name(benchmark::State& state)

}  // namespace threefold
