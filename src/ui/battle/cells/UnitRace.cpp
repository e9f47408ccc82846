#include "ui/battle/cells/UnitRace.h"

#include "engine/scene/ComponentClass.h"
#include "ui/battle/cells/CellUtils.h"

namespace threefold {

REGISTER_COMPONENT(UnitRace)

void UnitRace::SetRace(int race) {
    CellUtils::ShowOnlyChild(GetNode(), race - 1);
}

}  // namespace threefold
