#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class EquipmentOpList;
class UnitOpList;

// The battle screen.
class UIPanelBattle : public IUILogic {
public:
    UnitOpList* UnitOL() const;
    EquipmentOpList* EquipmentOL() const;
    void RefreshPopulationRD();
};

}  // namespace threefold
