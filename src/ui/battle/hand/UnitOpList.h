#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace threefold {

class BattleUnit;
class UnitCard;

// The hand: the player's units that are not on the grid, and the unit that follows the finger.
class UnitOpList : public Component {
public:
    Delegate<void(UnitCard*)> DelPickUpCard;
    Delegate<void(UnitCard*)> DelPutDownCard;

    void AddUnitCard(BattleUnit* unit);
    std::vector<UnitCard*> GetAllCards() const;
    void DestroyCard(UnitCard* card);

    void OnPickUpUnit(BattleUnit* unit);
    void OnPutDownUnit(BattleUnit* unit);
    BattleUnit* CurHoldingUnit() const;
    Node* RecycleRect() const;
};

}  // namespace threefold
