#pragma once

#include <memory>
#include <vector>

#include "skills/core/SkillUnit.h"

namespace threefold {

// The skills that one unit holds.
class SkillManager {
public:
    using SkillList = std::vector<std::unique_ptr<SkillUnit>>;

    Ref<SkillUnit> CurActingSkill;  // The skill whose action is playing.

    // Skills in the mask list are never added.
    explicit SkillManager(BattleUnit& master, std::vector<int> skillMaskList = {});

    // Null when the skill is masked, has no row, or is unique and already held.
    SkillUnit* AddSkill(int skillID);
    void AddSkills(const std::vector<int>& skillIDs);
    SkillUnit* AddAndActiveSkill(int skillID);
    void RemoveSkill(int skillID);
    void RemoveSkills(const std::vector<int>& skillIDs);
    void RemoveAndCancelSkill(int skillID);

    const SkillList& Skills() const { return mSkills; }
    SkillUnit* FindSkill(int skillID) const;
    bool Holds(const SkillUnit& skill) const;

    void UpdateSkills(float deltaTime);
    void ActiveSkills();
    void CancelAllSkills();
    void CancelCurActingSkill();

private:
    BattleUnit& mMaster;
    SkillList mSkills;
    // A removed skill is never freed while its unit lives: its buffs and carriers still refer to it.
    SkillList mSkillRecycleList;
    const std::vector<int> mSkillMaskList;
};

}  // namespace threefold
