#pragma once

#include "engine/scene/Component.h"

namespace threefold {

class BattleUnit;
class EquipmentIcon;

// The equipment that no unit wears, and the piece that follows the finger.
class EquipmentOpList : public Component {
public:
    void AddEquipmentCard(int equipmentID);
    EquipmentIcon* CurHoldingIcon() const;
    void SetTouchingUnit(BattleUnit* unit);
};

}  // namespace threefold
