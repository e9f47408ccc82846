#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "battle/BattleTypes.h"

namespace threefold {

// One unit of the player's army, as a run stores it.
struct CardData {
    bool IsInBattle = false;
    Vec2i Coord = OFF_GRID;
    int UnitID = 0;
    std::vector<int> Equipments{};  // By slot; a missing entry, or one of 0 or less, is an empty slot.

    bool operator==(const CardData&) const = default;
};
BOOST_DESCRIBE_STRUCT(CardData, (), (IsInBattle, Coord, UnitID, Equipments))

}  // namespace threefold
