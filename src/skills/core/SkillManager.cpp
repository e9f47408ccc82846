/*
 * Keeps a unit's skills in two lists, held and removed, and moves the same objects between them. A
 * removed skill keeps its trigger and releaser, and a later add of that id takes it back instead
 * of making a new one. The objects stay at their addresses, so pointers to them outlast a move.
 * CurActingSkill is shared with SkillUnit, which sets it when a release with an action starts and
 * clears it when that is done.
 */
#include "skills/core/SkillManager.h"

#include <algorithm>

#include "data/tables/SkillTables.h"

namespace threefold {
namespace {

auto FindByID(auto& skills, int skillID) {
    return std::ranges::find(skills, skillID, [](const auto& skill) { return skill->Data().SkillID; });
}

// Null when the list has no such skill.
SkillUnit* MoveSkill(SkillManager::SkillList& from, SkillManager::SkillList& to, int skillID) {
    const auto found = FindByID(from, skillID);
    if (found == from.end()) return nullptr;
    // The move leaves a null slot in the source list until the erase, and FindByID would
    // dereference it. The two lists must differ, or push_back could invalidate the iterator.
    to.push_back(std::move(*found));
    from.erase(found);
    return to.back().get();
}

}  // namespace

SkillManager::SkillManager(BattleUnit& master, std::vector<int> skillMaskList)
    : mMaster(master), mSkillMaskList(std::move(skillMaskList)) {}

SkillUnit* SkillManager::AddSkill(int skillID) {
    if (std::ranges::count(mSkillMaskList, skillID) > 0) return nullptr;
    const DataSkillAttr* data = TableSkillAttr::Instance().GetData(skillID);
    // Only held skills count for uniqueness. Others may be held more than once, and removal then
    // takes the first match.
    if (!data || (data->IsUnique && FindSkill(skillID))) return nullptr;

    if (SkillUnit* recycled = MoveSkill(mSkillRecycleList, mSkills, skillID)) {
        // Init is not repeated, since the trigger and releaser are still there; just the cool-down
        // and the release count start over.
        recycled->ResetInitCD();
        return recycled;
    }
    SkillUnit* skill = mSkills.emplace_back(std::make_unique<SkillUnit>(mMaster, *data)).get();
    skill->Init();
    return skill;
}

void SkillManager::AddSkills(const std::vector<int>& skillIDs) {
    for (const int skillID : skillIDs) AddSkill(skillID);
}

SkillUnit* SkillManager::AddAndActiveSkill(int skillID) {
    SkillUnit* skill = AddSkill(skillID);
    if (skill) skill->StartCD();
    return skill;
}

void SkillManager::RemoveSkill(int skillID) {
    MoveSkill(mSkills, mSkillRecycleList, skillID);
}

void SkillManager::RemoveSkills(const std::vector<int>& skillIDs) {
    for (const int skillID : skillIDs) RemoveSkill(skillID);
}

void SkillManager::RemoveAndCancelSkill(int skillID) {
    SkillUnit* skill = MoveSkill(mSkills, mSkillRecycleList, skillID);
    if (!skill) return;
    skill->CancelSkill();
    if (CurActingSkill == skill) CurActingSkill = nullptr;
}

SkillUnit* SkillManager::FindSkill(int skillID) const {
    const auto found = FindByID(mSkills, skillID);
    return found == mSkills.end() ? nullptr : found->get();
}

bool SkillManager::Holds(const SkillUnit& skill) const {
    return std::ranges::any_of(mSkills, [&skill](const auto& held) { return held.get() == &skill; });
}

void SkillManager::UpdateSkills(float deltaTime) {
    // By index, because a skill may add another.
    for (size_t i = 0; i < mSkills.size(); ++i) mSkills[i]->UpdateSkill(deltaTime);
}

void SkillManager::ActiveSkills() {
    for (const auto& skill : mSkills) skill->StartCD();
}

void SkillManager::CancelAllSkills() {
    // A cancelled channel takes back the skills that it gave.
    std::vector<SkillUnit*> skills;
    // These pointers stay valid when a cancel removes skills, because removal only moves the
    // objects to the recycle list.
    for (const auto& skill : mSkills) skills.push_back(skill.get());
    for (SkillUnit* skill : skills) skill->CancelSkill();
    CurActingSkill = nullptr;
}

void SkillManager::CancelCurActingSkill() {
    if (!CurActingSkill) return;
    CurActingSkill->CancelSkill();
    CurActingSkill = nullptr;
}

}  // namespace threefold
