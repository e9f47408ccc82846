#pragma once

#include "engine/core/Delegate.h"

namespace threefold {

// The few attributes that the unit screens show.
struct BaseDisplayAttr {
    Delegate<void(const BaseDisplayAttr&)> DelAttrUpdate{};
    bool IsPhysical = false;
    int AttackRange = 0;
    int MoveSpeed = 0;
    int CurHP = 0;
    int PhysicalAttack = 0;
    int MagicalAttack = 0;
    int PhysicalDef = 0;
    int MagicalDef = 0;
    float AttackInterval = 0;

    void NotifyUpdate() const { DelAttrUpdate(*this); }
};

}  // namespace threefold
