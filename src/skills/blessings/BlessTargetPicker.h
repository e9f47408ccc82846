#pragma once

#include <vector>

#include "framework/kernel/Singletons.h"
#include "skills/targets/TargetFilterChain.h"

namespace threefold {

// Finds the units that a blessing reaches, in the hand as well as on the grid.
class BlessTargetPicker : public NormalSingleton<BlessTargetPicker> {
public:
    // Reads only the row's filters and its PickCamp, which here names a BattleCamp outright.
    std::vector<BattleUnit*> Pick(int pickerID);

private:
    TargetFilterChain mFilters;
};

}  // namespace threefold
