#pragma once

#include "framework/kernel/Singletons.h"

namespace threefold {

class BattleUnit;

// Gives a unit the attributes of every treasure that the player owns and the skills of those in the slots.
class TreasureManager : public NormalSingleton<TreasureManager> {
public:
    void ApplyTreasureAdditionToUnit(BattleUnit* unit) const;
    // The skill that a treasure gives at a star, if it has one.
    static void AddTreasureSkill(BattleUnit* unit, int treasureID, int star);
};

}  // namespace threefold
