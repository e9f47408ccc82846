#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"

namespace threefold {

// The generator for what is only for show: using the game's would let an effect change the result of a battle.
class ShowRandom : private RandomSource {
public:
    static float Between(float min, float max) { return Singleton<ShowRandom>().Range(min, max); }
    static float Within(Vec2 range) { return Between(range.x, range.y); }
    static int Below(std::size_t count) { return Singleton<ShowRandom>().Range(0, static_cast<int>(count)); }
};

}  // namespace threefold
