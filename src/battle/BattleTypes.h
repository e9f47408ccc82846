#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/Math.h"

namespace threefold {

enum class BattleCamp { None, Player, Opponent };
BOOST_DESCRIBE_ENUM(BattleCamp, None, Player, Opponent)

enum class BattleModeType { Chapter, Endless, Awake };
BOOST_DESCRIBE_ENUM(BattleModeType, Chapter, Endless, Awake)

enum class DamageType { Physical, Magical, Real };

// The camp filters of range queries. Tables hold them as numbers, and any other number means Enemy.
struct CampFilter {
    static constexpr int Any = 0;
    static constexpr int Friend = 1;
    static constexpr int Enemy = 2;
};

inline constexpr int COPIES_PER_MERGE = 3;

// A longer press on a unit or a card is a drag, and opens nothing.
inline constexpr float TAP_SECONDS = 0.15f;

// The hints, by their numbers on the hints screen.
struct BattleHint {
    static constexpr int ANY = -1;
    static constexpr int TAP_UNIT = 0;
    static constexpr int FREE_SPACE = 1;
    static constexpr int SHOP = 3;
    static constexpr int PLACE_MERGED_UNIT = 4;
    static constexpr int START = 5;
    static constexpr int SPEED_UP = 6;
};

// The coordinate of a unit or card that is in the hand.
inline constexpr Vec2i OFF_GRID{-1, -1};

}  // namespace threefold
