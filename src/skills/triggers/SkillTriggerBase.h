/*
 * Init ties a trigger to its skill and master, and Active passes an event to the listeners of
 * DelActive. Destroy is the place for a subclass to undo its Init.
 */
#pragma once

#include <string_view>

#include "engine/core/Delegate.h"

namespace threefold {

class BattleUnit;
class SkillUnit;

// Tells a skill when to try a release.
class SkillTriggerBase : public Object {
public:
    static constexpr std::string_view KIND_PREFIX = "SkillTrigger";

    Delegate<void(int, Object*)> DelActive;

    virtual void Init(SkillUnit& skill);
    virtual void Destroy() {}
    void Active(int value, Object* extra) { DelActive(value, extra); }

protected:
    Ref<SkillUnit> mSkill;
    Ref<BattleUnit> mMaster;
};

}  // namespace threefold
