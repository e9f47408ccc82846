#include "ui/battle/cells/UnitRace.h"

#include "engine/scene/ComponentClass.h"
#include "framework/helpers/ShowOnly.h"

namespace threefold {

REGISTER_COMPONENT(UnitRace)

void UnitRace::SetRace(int race) {
    ShowOnlyChild(GetNode(), race - 1);
}

}  // namespace threefold
