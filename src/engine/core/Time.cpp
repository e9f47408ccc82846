/*
 * Keeps one shared set of clocks that Advance moves on once a frame, while the getters only read
 * what it left. Frame time is kept in three sums: scaled, capped but unscaled, and real. Calendar
 * time is read afresh on each call instead, through Now, which the Unix and local forms build on,
 * so replacing the wall clock moves them all together.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Singleton.h"

namespace threefold {
namespace {

// A stalled frame must not make the game leap.
constexpr float LONGEST_FRAME = 1.0f / 3;
constexpr std::int64_t SECONDS_FROM_YEAR_ONE_TO_UNIX_EPOCH = 62135596800;

struct Clocks {
    float Scale = 1, Delta = 0, UnscaledDelta = 0;
    // Kept as doubles, so that short frames still add up exactly enough after hours of play.
    double Scaled = 0, Unscaled = 0, Real = 0, SceneLoadedAt = 0;
    std::int64_t Frames = 0;
    WallClock Wall;
};

Clocks& TheClocks() {
    return Singleton<Clocks>();
}

}  // namespace

float Time::Delta() {
    return TheClocks().Delta;
}
float Time::UnscaledDelta() {
    return TheClocks().UnscaledDelta;
}
float Time::Scale() {
    return TheClocks().Scale;
}
// A negative scale becomes 0, so scaled time can stand still but not run backwards.
void Time::SetScale(float scale) {
    TheClocks().Scale = std::max(scale, 0.0f);
}
float Time::Scaled() {
    return static_cast<float>(TheClocks().Scaled);
}
float Time::ScaledSinceSceneLoad() {
    // The subtraction is done in double, before the result is narrowed.
    return static_cast<float>(TheClocks().Scaled - TheClocks().SceneLoadedAt);
}
float Time::Unscaled() {
    return static_cast<float>(TheClocks().Unscaled);
}
double Time::RealSinceStart() {
    return TheClocks().Real;
}
std::int64_t Time::FrameCount() {
    return TheClocks().Frames;
}

// An empty wall clock means the system's own.
std::chrono::system_clock::time_point Time::Now() {
    return TheClocks().Wall ? TheClocks().Wall() : std::chrono::system_clock::now();
}

std::int64_t Time::UnixSeconds() {
    return UnixMilliseconds() / 1000;
}

std::int64_t Time::UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

std::tm Time::ToLocal(std::int64_t unixSeconds) {
    const std::time_t time = unixSeconds;
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

std::int64_t Time::LocalTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The offset is in seconds east of UTC. At the Unix epoch with an offset of 3600, the result
    // is 62135600400 seconds, or 621356004000000000 ticks.
    const std::chrono::seconds shift(SECONDS_FROM_YEAR_ONE_TO_UNIX_EPOCH + ToLocal(UnixSeconds()).tm_gmtoff);
    return (std::chrono::duration_cast<Ticks>(Now().time_since_epoch()) + shift).count();
}

void Time::SetWallClock(WallClock clock) {
    TheClocks().Wall = std::move(clock);
}

void Time::Advance(float realSeconds) {
    auto& clocks = TheClocks();
    // A frame of 0.5 s at scale 2 gives an unscaled delta of 1/3 and a delta of 2/3, while Real
    // grows by 0.5.
    clocks.UnscaledDelta = std::min(realSeconds, LONGEST_FRAME);
    clocks.Delta = clocks.UnscaledDelta * clocks.Scale;
    clocks.Real += realSeconds;
    clocks.Unscaled += clocks.UnscaledDelta;
    clocks.Scaled += clocks.Delta;
    ++clocks.Frames;
}

void Time::MarkSceneLoad() {
    TheClocks().SceneLoadedAt = TheClocks().Scaled;
}

}  // namespace threefold
