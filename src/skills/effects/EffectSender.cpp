/*
 * Turns effect ids into running effects. An id is looked up and rolled for once, then its targets
 * are picked around a reference, or the one given unit is used. New uses meet in MakeEffect, which
 * tests the ledger, immunity and the chain, takes an idle object of the right kind or creates one,
 * and starts it. When the use is over, the object's DelOver puts it back in the pool. Reverse
 * skips those tests and runs a recorded use again with IsReverse set.
 */
#include "skills/effects/EffectSender.h"

#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "framework/helpers/CommonUtils.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/KindCache.h"
#include "skills/core/SkillChain.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectLedger.h"
#include "skills/effects/SkillEffectBase.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

// The row of an effect that wins its chance roll. Sending around a target also names an effect that it skips.
const DataSkillEffect* Roll(int effectID, bool isAround) {
    // An id of 0 or less is skipped without a log entry.
    if (effectID <= 0) return nullptr;
    const DataSkillEffect* data = TableSkillEffect::Instance().GetData(effectID);
    if (!data && isAround) Log::Error("技能效果ID[{0}]数据不存在！", effectID);
    return data && CommonUtils::Bet(data->EffectChance) ? data : nullptr;
}

// Whatever the effect's kind: heals and buffs must ask to pass as well.
bool IsImmune(const BattleUnit& unit, const DataSkillEffect& data) {
    // Either mark is enough: a row that ignores only physical immunity is still stopped by a
    // MagicalImmune mark.
    const MarkManager& marks = unit.UnitMarkMgr();
    return (marks.HasMark(MarkType::PhysicalImmune) && !data.IgnorePhysicalImmune) ||
           (marks.HasMark(MarkType::MagicalImmune) && !data.IgnoreMagicalImmune);
}

}  // namespace

void EffectSender::Send(const std::vector<int>& effectIDs, SkillUnit* skill, const SkillTargetPtr& reference,
                        int inputPercent, bool isReverse) {
    SendAround(effectIDs, {nullptr, skill, reference, inputPercent, isReverse}, nullptr);
}

void EffectSender::SendDirectlyToUnit(const std::vector<int>& effectIDs, SkillUnit* skill, BattleUnit& receiver,
                                      int inputPercent, bool isReverse) {
    SendTo(effectIDs, {nullptr, skill, SkillTarget::Of(receiver), inputPercent, isReverse}, nullptr);
}

void EffectSender::SendAround(const std::vector<int>& effectIDs, const EffectUse& pattern, EffectLedger* ledger) {
    EffectUse use = pattern;
    for (const int effectID : effectIDs) {
        // One roll holds for all targets of the effect. Its targets are picked after the effects
        // before it were sent, so the pick sees what those have already changed.
        use.Data = Roll(effectID, true);
        if (!use.Data) continue;
        const SkillTargets targets = TargetPicker::Instance().Pick(use.Data->TargetPicker, use.Skill,
                                                                   use.Data->EffectArea, UNLIMITED, pattern.Target);
        for (const SkillTargetPtr& target : targets) {
            use.Target = target;
            MakeEffect(use.Data->EffectType, use, ledger);
        }
    }
}

void EffectSender::SendTo(const std::vector<int>& effectIDs, const EffectUse& pattern, EffectLedger* ledger) {
    EffectUse use = pattern;
    for (const int effectID : effectIDs) {
        use.Data = Roll(effectID, false);
        if (!use.Data) continue;
        // Made anew, since the effect before may have moved the unit.
        use.Target = SkillTarget::Of(*pattern.Target->TargetUnit);
        MakeEffect(use.Data->EffectType, use, ledger);
    }
}

void EffectSender::MakeEffect(SkillEffectType kind, EffectUse use, EffectLedger* ledger) {
    // Asked for each use, because the one before may have ended the ledger.
    if (ledger && ledger->IsUndone()) return;
    if (BattleUnit* unit = use.Target->Unit(); unit && IsImmune(*unit, *use.Data)) {
        SkillDisplay::JumpWord(*unit, "Game_Immune");
        return;
    }
    const SkillChainLink link("Effect", use.Data->EffectID);
    const Effect effect = link.IsAllowed() ? GetEffect(kind) : nullptr;
    if (!effect) return;
    // Recorded before it runs, since the effect may undo the ledger at once, and after the tests,
    // so that a use they stopped is never reversed.
    if (ledger) ledger->Record(use);
    effect->Effect(std::move(use));
}

// Holds no link of the chain: a change that was made must be taken back, however long the chain has grown.
void EffectSender::Reverse(EffectUse use) {
    use.IsReverse = true;
    // The object may be another than the one that made the change, so what the reversal needs to
    // know has to come from the use.
    const Effect effect = GetEffect(use.Data->EffectType);
    effect->Effect(std::move(use));
}

EffectSender::Effect EffectSender::GetEffect(SkillEffectType kind) {
    if (std::queue<Effect>& idle = mEffectPool[kind]; !idle.empty()) {
        Effect effect = std::move(idle.front());
        idle.pop();
        return effect;
    }
    Effect effect = CreateKind<SkillEffectBase>(kind);
    if (!effect) {
        Log::Error("技能效果类型[{0}]不存在！", static_cast<int>(kind));
        return nullptr;
    }
    // The kind asked for may differ from the row's own, as with DeliverEffect, so the object
    // itself must remember which queue it goes back to.
    effect->MyType = kind;
    effect->DelOver = {this, [this](const Effect& done) { mEffectPool[done->MyType].push(done); }};
    return effect;
}

}  // namespace threefold
