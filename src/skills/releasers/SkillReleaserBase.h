#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"

namespace threefold {

class BattleUnit;
class SkillUnit;
struct DataSkillAction;

// Carries out a skill whose gate has let a trigger through, and reports the start and the end of the release.
class SkillReleaserBase : public Object {
public:
    static constexpr std::string_view KIND_PREFIX = "SkillReleaser";

    Action DelReleaseStart;
    Action DelReleaseDone;  // Never for a cancelled release.

    virtual void Init(SkillUnit& skill);
    virtual void Destroy();
    virtual void Update(float /*deltaTime*/) {}
    virtual void Release(int /*triggerValue*/, Object* /*extra*/) {}
    virtual void Cancel() {}

protected:
    virtual void ReleaseStart() { DelReleaseStart(); }
    virtual void ReleaseDone() { DelReleaseDone(); }

    // The skill's row in the table of its kind. A miss is logged.
    template <class Table>
    auto* FindRow() const {
        return Table::Instance().GetData(SkillID());
    }
    int SkillID() const;
    bool HasAct() const;
    bool Passes(const std::vector<int>& conditionIDs, int triggerValue) const;
    // Plays the action once and gives its time, which a fast attacker shortens.
    float PlayAction(const DataSkillAction& action) const;

    Ref<SkillUnit> mSkill;
    Ref<BattleUnit> mMaster;
};

}  // namespace threefold
