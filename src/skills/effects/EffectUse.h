#pragma once

#include <memory>

#include "skills/targets/SkillTarget.h"

namespace threefold {

class SkillUnit;
struct DataSkillEffect;

// What an effect and its later reversal need to know of each other.
struct EffectOutcome {
    bool WasRefused = false;  // The effect changed nothing, so there is nothing to take back.
    bool IsReversed = false;  // What the effect is still waiting for is no longer wanted.
};

// One effect row applied to one target.
struct EffectUse {
    const DataSkillEffect* Data = nullptr;
    Ref<SkillUnit> Skill;  // Empty for a hero's effect.
    SkillTargetPtr Target;
    int InputPercent = 100;
    bool IsReverse = false;
    std::shared_ptr<EffectOutcome> Outcome{};  // Only where a ledger will reverse the use.
};

}  // namespace threefold
