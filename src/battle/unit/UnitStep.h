#pragma once

#include "engine/core/Math.h"

namespace threefold {

class BattleUnit;
class MapCell;

// A unit's walk to the next cell, on its own or while it channels a skill. It holds that cell from the start of the
// step, so that nobody else walks into it.
class UnitStep {
public:
    static void LeaveCell(const BattleUnit& unit);
    // The figure stays where it is, off the centre of its new cell.
    static void ChangeCell(BattleUnit& unit, MapCell& cell);
    // Takes the next cell towards the enemy. False when the unit cannot walk, has a target in range or finds no way.
    static bool TakeNextCell(BattleUnit& unit);

    // Sets off for the cell that the unit holds.
    void Begin(BattleUnit& unit);
    // True on arrival. With overshoot the last frame is walked in full, a little past the cell's centre.
    bool Advance(BattleUnit& unit, float deltaTime, bool overshoot);

private:
    float mMovingSpeed = 0;
    float mMovingTimer = 0;
    Vec2 mMoveDir{};
};

}  // namespace threefold
