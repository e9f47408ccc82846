#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/app/FrameService.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"

namespace threefold {

// The first figure as a rule, and the second with THREEFOLD_LONG=1.
inline int SoakLength(int usual, int whenLong) {
    const char* isLong = std::getenv("THREEFOLD_LONG");
    return isLong && isLong == std::string_view("1") ? whenLong : usual;
}

// Plays rounds that share nothing, each from the next seed. THREEFOLD_SEED names the first, so it replays any of them.
inline void ForEachSeed(int rounds, const std::function<void(std::uint64_t)>& play) {
    const char* given = std::getenv("THREEFOLD_SEED");
    const std::uint64_t first = given ? ParseNumber<std::uint64_t>(given).value() : 1;
    for (std::uint64_t seed = first; seed < first + rounds && !testing::Test::HasFailure(); ++seed) {
        // Up front, because a crash prints no trace.
        std::cout << "THREEFOLD_SEED=" << seed << std::endl;
        SCOPED_TRACE(Format("THREEFOLD_SEED={0}", seed));
        EXPECT_NO_THROW(play(seed));
    }
}

class Dice : public RandomSource {
public:
    using RandomSource::RandomSource;

    bool OneIn(int count) { return Range(0, count) == 0; }
    std::size_t Below(std::size_t count) { return Range(0, static_cast<int>(count)); }
    decltype(auto) Among(auto&& range) { return *std::next(std::begin(range), Below(std::size(range))); }
};

// Makes a call at the end of every frame, for as long as the running application lasts.
inline void AfterEachFrame(std::function<void()> call) {
    struct Calls : FrameService {
        Calls() : FrameService(FramePhase::Animation) {}
        void Step() override {
            for (const auto& each : All) each();
        }
        std::vector<std::function<void()>> All;
    };
    Singleton<Calls>().All.push_back(std::move(call));
}

}  // namespace threefold
