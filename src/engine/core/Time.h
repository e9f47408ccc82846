#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace threefold {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// The game's clocks, in seconds. All but the calendar advance only with the frames, so that tests step them by hand.
class Time {
public:
    // This frame's length, with and without the time scale.
    static float Delta();
    static float UnscaledDelta();
    static float Scale();
    // Takes effect from the next frame.
    static void SetScale(float scale);

    static float Scaled();
    static float ScaledSinceSceneLoad();
    static float Unscaled();
    // Unlike Unscaled, this also counts the whole of a stalled frame.
    static double RealSinceStart();
    static std::int64_t FrameCount();

    static std::chrono::system_clock::time_point Now();
    static std::int64_t UnixSeconds();
    static std::int64_t UnixMilliseconds();
    static std::tm ToLocal(std::int64_t unixSeconds);
    // Local time in steps of 100 ns since the year 1.
    static std::int64_t LocalTicks();

    // For the application and the scene loader.
    static void SetWallClock(WallClock clock);
    static void Advance(float realSeconds);
    static void MarkSceneLoad();
};

}  // namespace threefold
