/*
 * Turns an effect row into damage and settles what follows from it. RollHit works out the raw
 * amount and the critical roll, a defended kind then runs it through the receiver's defences and
 * may heal or hurt the sender with it, and Land deals the blow, shows it and records it. Real
 * damage goes from RollHit straight to Land. The main kind deals nothing itself: it compares the
 * sender's two attack values and hands its use back to EffectSender as physical or magical damage.
 */
#include "battle/GameUtils.h"
#include "battle/run/BattleDPSDetailsManager.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Registry.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillUnit.h"
#include "skills/effects/EffectSender.h"
#include "skills/effects/SkillEffectBase.h"

namespace threefold {
namespace {

// The attributes that govern physical damage, or their magical twins.
struct DamageSchool {
    DamageType Type;
    ColorType TextColor;
    AttrName DfsIgnore, DfsPenetration, DmgAccretion, DmgAddition, LifeSteal;  // The attacker's.
    AttrName Defense, DmgDeduction, DmgReduction, AntiDmg;                     // The defender's.
};

// Both schools are bound by reference as template arguments, so they must remain objects with
// static storage. A field left out here would quietly be zero, so a new member of DamageSchool has
// to be set in both.
constexpr DamageSchool PHYSICAL{
    .Type = DamageType::Physical,
    .TextColor = ColorType::PhysicalDamage,
    .DfsIgnore = AttrName::PhysicalDfsIgnore,
    .DfsPenetration = AttrName::PhysicalDfsPenetration,
    .DmgAccretion = AttrName::PhysicalDmgAccretion,
    .DmgAddition = AttrName::PhysicalDmgAddition,
    .LifeSteal = AttrName::PhysicalLifeSteal,
    .Defense = AttrName::PhysicalDefense,
    .DmgDeduction = AttrName::PhysicalDmgDeduction,
    .DmgReduction = AttrName::PhysicalDmgReduction,
    .AntiDmg = AttrName::PhysicalAntiDmg,
};

constexpr DamageSchool MAGICAL{
    .Type = DamageType::Magical,
    .TextColor = ColorType::MagicalDamage,
    .DfsIgnore = AttrName::MagicalDfsIgnore,
    .DfsPenetration = AttrName::MagicalDfsPenetration,
    .DmgAccretion = AttrName::MagicalDmgAccretion,
    .DmgAddition = AttrName::MagicalDmgAddition,
    .LifeSteal = AttrName::MagicalLifeSteal,
    .Defense = AttrName::MagicalDefense,
    .DmgDeduction = AttrName::MagicalDmgDeduction,
    .DmgReduction = AttrName::MagicalDmgReduction,
    .AntiDmg = AttrName::MagicalAntiDmg,
};

// The steps that all damage shares: the critical roll before the defences, and the blow after them.
class DamageEffect : public InstantEffect {
protected:
    struct Hit {
        int Damage;
        bool IsCritical;
    };

    EffectNeeds Needs() const override { return {.Sender = true, .RelativeValue = true}; }

    // A row value of 200 at an input percent of 50 gives 100, and a critical factor of 1.5 makes
    // that 150. The product is rounded down once, after the critical factor.
    Hit RollHit() const {
        const DataSkillAttr& skill = Use().Skill->Data();
        const BattleUnitAttr& attacker = Sender().UnitAttr();
        const float value = Percent(Use().InputPercent) * static_cast<float>(RelativeValue(PERCENT));
        // IsCriticalSkill is tested first and makes the hit critical without a roll. With both
        // flags off the hit cannot be critical, whatever the attacker's chance.
        const bool isCritical = skill.IsCriticalSkill ||
                                (skill.IsCritical && GameUtils::CheckIfCritical(attacker[AttrName::CriticalChance]));
        // The reduction is the attacker's own, too.
        const float factor =
            std::max(Percent(attacker[AttrName::CriticalDmgAddition] - attacker[AttrName::CriticalDmgReduction]), 1.0f);
        // The lower bound of 1 keeps a critical hit from being weaker than a plain one: an
        // addition of 150 less a reduction of 70 gives 0.8, which is raised to 1.
        return {FloorToInt(isCritical ? value * factor : value), isCritical};
    }

    // A blow that came down to 0 hurts nobody and shows no number, yet its visuals and records
    // still happen, and a critical one still sends its event.
    void Land(Hit hit, DamageType type, ColorType textColor) const {
        if (hit.IsCritical) {
            Sender().UnitEventMgr().SendEvent(SkillTriggerType::CriticalAttack, hit.Damage, Use().Target.get());
        }
        if (hit.Damage != 0) {
            Receiver().GetHurt(&Sender(), hit.Damage, type);
            const char* sign = hit.IsCritical && type != DamageType::Real ? "" : "-";
            SkillDisplay::JumpText(Receiver(), sign + std::to_string(hit.Damage), textColor, hit.IsCritical);
        }
        ShowFx();
        BattleDPSDetailsManager::Instance().SetRecord(&Sender(), RecordType::Damage, hit.Damage);
        BattleDPSDetailsManager::Instance().SetRecord(&Receiver(), RecordType::Tank, hit.Damage);
    }
};

// Damage that defences lessen, and that can feed the attacker or come back at it.
template <const DamageSchool& School>
class DefendedDamage : public DamageEffect {
    // The defaults matter: Reflect passes an empty Offence, so reflected damage gets no
    // penetration and no bonus.
    struct Offence {
        int Ignore = 0, Penetration = 0, Accretion = 0, Addition = 0;
    };

    void Apply() override {
        const DataSkillAttr& skill = Use().Skill->Data();
        const BattleUnitAttr& attacker = Sender().UnitAttr();
        const Offence offence{attacker[School.DfsIgnore], attacker[School.DfsPenetration],
                              attacker[School.DmgAccretion] + attacker[AttrName::DamageAccretion],
                              attacker[School.DmgAddition] + attacker[AttrName::DamageAddition]};
        Hit hit = RollHit();
        hit.Damage = Mitigate(hit.Damage, offence, Receiver().UnitAttr());
        // Both work from the damage left after the receiver's defences, and both come before Land,
        // so the sender is healed and struck back at before the receiver is hurt.
        if (skill.IsLifeSteal) StealLife(hit.Damage);
        if (skill.IsAntiDamage) Reflect(hit.Damage);
        Land(hit, School.Type, School.TextColor);
    }

    static int Mitigate(int damage, const Offence& offence, const BattleUnitAttr& defender) {
        return GameUtils::CountDamage(damage, offence.Ignore, offence.Penetration, offence.Accretion, offence.Addition,
                                      defender[School.Defense],
                                      defender[School.DmgDeduction] + defender[AttrName::DamageDeduction],
                                      defender[School.DmgReduction] + defender[AttrName::DamageReduction]);
    }

    void StealLife(int damage) const {
        BattleUnitAttr& attacker = Sender().UnitAttr();
        const float stolen = Percent(attacker[School.LifeSteal]) * static_cast<float>(damage);
        const int heal = FloorToInt(BonusFactor(attacker[AttrName::HealingEffect]) * stolen);
        // A result of 0 or less is dropped, so a poor healing attribute cannot turn the steal into
        // a loss.
        if (heal > 0) attacker.SetCurHP(attacker.CurHP() + heal);
    }

    // The roles swap: the receiver's AntiDmg sets the share, and the sender's own defences lessen
    // it. GetHurt is called directly, so this class neither steals life from reflected damage nor
    // reflects it again.
    void Reflect(int damage) const {
        const int reflected = FloorPercent(Receiver().UnitAttr()[School.AntiDmg], damage);
        const int hurt = Mitigate(reflected, {}, Sender().UnitAttr());
        if (hurt > 0) Sender().GetHurt(&Receiver(), hurt, School.Type);
    }
};
using SkillEffectPhysicalDamage = DefendedDamage<PHYSICAL>;
using SkillEffectMagicalDamage = DefendedDamage<MAGICAL>;
REGISTER_CLASS(SkillEffectBase, SkillEffectPhysicalDamage)
REGISTER_CLASS(SkillEffectBase, SkillEffectMagicalDamage)

class SkillEffectRealDamage : public DamageEffect {
    void Apply() override { Land(RollHit(), DamageType::Real, ColorType::RealDamage); }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectRealDamage)

// Damage of the sender's stronger school. The row is delivered anew, so its delay passes twice.
class SkillEffectMainDamage : public InstantEffect {
    EffectNeeds Needs() const override { return {.Sender = true}; }

    void Apply() override {
        const BattleUnitAttr& attacker = Sender().UnitAttr();
        const bool isPhysical = attacker[AttrName::PhysicalAttack] > attacker[AttrName::MagicalAttack];
        // Equal attack values count as magical. The same row, target and input percent go through
        // MakeEffect, which tests immunity and the chain again, but the chance is not rolled a
        // second time.
        EffectSender::Instance().DeliverEffect(
            isPhysical ? SkillEffectType::PhysicalDamage : SkillEffectType::MagicalDamage, Use());
    }
};
REGISTER_CLASS(SkillEffectBase, SkillEffectMainDamage)

}  // namespace
}  // namespace threefold
