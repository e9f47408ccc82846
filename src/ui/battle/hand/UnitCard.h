#pragma once

#include "engine/scene/Component.h"

namespace threefold {

class BattleUnit;

// One card of the hand, with a live unit standing in it.
class UnitCard : public Component {
public:
    BattleUnit* MyUnit() const;
    void LocateUnit(BattleUnit* unit);
    void ClearUnit();
    void ClickCard();
    void UpgradeUnit(int upgradeID, int consumeCount);
};

}  // namespace threefold
