/*
 * Supplies the trigger kinds that fire on events of a unit. One template covers them all: Init
 * subscribes the trigger's Active to a single event of the master, Active passes each firing on
 * through DelActive, and Destroy ends the subscription. The kinds differ only in the event given
 * as the template argument, and each is registered under its alias.
 */
#include "battle/unit/BattleUnit.h"
#include "engine/core/Registry.h"
#include "skills/core/SkillUnit.h"
#include "skills/triggers/SkillTriggerBase.h"

namespace threefold {

// Overrides must call this first, since it is what makes mMaster usable.
void SkillTriggerBase::Init(SkillUnit& skill) {
    mSkill = &skill;
    mMaster = &skill.Master();
}

namespace {

// Forwards one event of the master's bus.
template <SkillTriggerType Event>
class UnitEventTrigger : public SkillTriggerBase {
public:
    void Init(SkillUnit& skill) override {
        SkillTriggerBase::Init(skill);
        // Active itself is the handler, so the event's value and extra object reach the skill's
        // side unchanged.
        mMaster->UnitEventMgr().RegisterEvent(Event, {this, &SkillTriggerBase::Active});
    }

    // Names the same event, object and method as Init did, as that is what identifies the
    // subscription. It needs the master that Init stored, so it may only follow Init.
    void Destroy() override { mMaster->UnitEventMgr().UnregisterEvent(Event, {this, &SkillTriggerBase::Active}); }
};

using SkillTriggerNormalAttack = UnitEventTrigger<SkillTriggerType::NormalAttack>;
using SkillTriggerActiveAttack = UnitEventTrigger<SkillTriggerType::ActiveAttack>;
using SkillTriggerNormalAtkHit = UnitEventTrigger<SkillTriggerType::NormalAtkHit>;
using SkillTriggerNormalAtkBeaten = UnitEventTrigger<SkillTriggerType::NormalAtkBeaten>;
using SkillTriggerUnitActive = UnitEventTrigger<SkillTriggerType::UnitActive>;
using SkillTriggerUnitDie = UnitEventTrigger<SkillTriggerType::UnitDie>;
using SkillTriggerSkillRelease = UnitEventTrigger<SkillTriggerType::SkillRelease>;
using SkillTriggerSkillEffect = UnitEventTrigger<SkillTriggerType::SkillEffect>;
using SkillTriggerKillUnit = UnitEventTrigger<SkillTriggerType::KillUnit>;
using SkillTriggerBattleTimeCount = UnitEventTrigger<SkillTriggerType::BattleTimeCount>;
using SkillTriggerAttrChange = UnitEventTrigger<SkillTriggerType::AttrChange>;
using SkillTriggerCriticalAttack = UnitEventTrigger<SkillTriggerType::CriticalAttack>;
using SkillTriggerAfterReborn = UnitEventTrigger<SkillTriggerType::AfterReborn>;
using SkillTriggerDodge = UnitEventTrigger<SkillTriggerType::Dodge>;

// A further event needs both an alias above and a line here, as the alias alone registers nothing.
REGISTER_CLASS(SkillTriggerBase, SkillTriggerNormalAttack)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerActiveAttack)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerNormalAtkHit)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerNormalAtkBeaten)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerUnitActive)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerUnitDie)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerSkillRelease)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerSkillEffect)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerKillUnit)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerBattleTimeCount)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerAttrChange)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerCriticalAttack)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerAfterReborn)
REGISTER_CLASS(SkillTriggerBase, SkillTriggerDodge)

}  // namespace
}  // namespace threefold
