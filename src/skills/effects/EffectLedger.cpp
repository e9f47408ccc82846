/*
 * Applies marks and visuals directly and effects through EffectSender, which calls Record just
 * before each use runs, and walks the resulting lists to take everything back.
 */
#include "skills/effects/EffectLedger.h"

#include "battle/unit/BattleUnit.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectSender.h"

namespace threefold {

void EffectLedger::AddMarks(BattleUnit& unit, const std::vector<MarkType>& marks) {
    for (const MarkType mark : marks) {
        if (mIsUndone) return;
        // Recorded first, so that an Undo set off by AddMark finds this mark too.
        mMarks.emplace_back(&unit, mark);
        unit.UnitMarkMgr().AddMark(mark);
    }
}

void EffectLedger::AddFx(BattleUnit& unit, const std::string& fx, bool rotate, Vec2 dir) {
    if (mIsUndone) return;
    mFxes.emplace_back(&unit, fx);
    unit.UnitFxMgr().AddPersistFx(fx, rotate, dir);
}

void EffectLedger::Send(const std::vector<int>& effectIDs, SkillUnit* skill, const SkillTargetPtr& reference) {
    EffectSender::Instance().SendAround(effectIDs, {.Skill = skill, .Target = reference}, this);
}

void EffectLedger::SendDirectlyToUnit(const std::vector<int>& effectIDs, SkillUnit* skill, BattleUnit& receiver) {
    EffectSender::Instance().SendTo(effectIDs, {.Skill = skill, .Target = SkillTarget::Of(receiver)}, this);
}

void EffectLedger::Record(EffectUse& use) {
    // The stored copy and the running effect share this outcome, so the reversal can learn what
    // became of the effect.
    use.Outcome = std::make_shared<EffectOutcome>();
    mUses.push_back(use);
}

void EffectLedger::Undo() {
    // Set before anything is removed, so a nested Undo returns at once.
    if (std::exchange(mIsUndone, true)) return;
    for (const auto& [unit, mark] : mMarks) unit->UnitMarkMgr().RemoveMark(mark);
    for (const auto& [unit, fx] : mFxes) unit->UnitFxMgr().RemovePersistFx(fx);
    for (const EffectUse& use : mUses) EffectSender::Instance().Reverse(use);
}

}  // namespace threefold
