#pragma once

#include "battle/BattleTypes.h"
#include "framework/kernel/Singletons.h"
#include "skills/targets/SkillTarget.h"
#include "skills/targets/TargetFilterChain.h"

namespace threefold {

class SkillUnit;

// Finds the targets that a picker row describes.
class TargetPicker : public NormalSingleton<TargetPicker> {
public:
    // At most `count` targets; living units in the mask are passed over. Without a skill, as for the buff of a hero,
    // only the receiver can be picked.
    SkillTargets Pick(int pickerID, const SkillUnit* skill, int range, int count, const SkillTargetPtr& receiver = {},
                      const SkillTargets& mask = {});

    // Never counts the unit itself. A confused unit cannot tell the camps apart.
    static bool HasUnitInRange(const BattleUnit& unit, int range, int pickCamp);
    static std::vector<BattleUnit*> UsableBodies(BattleCamp refCamp, int pickCamp);

private:
    TargetFilterChain mFilters;
};

}  // namespace threefold
