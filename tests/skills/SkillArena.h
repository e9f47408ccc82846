#pragma once

#include <gmock/gmock.h>

#include "engine/core/Format.h"
#include "engine/scene/Templates.h"
#include "skills/buffs/BuffManager.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillManager.h"
#include "skills/effects/EffectSender.h"
#include "support/Arena.h"

namespace threefold {

// A caster facing a foe, neither of which does anything until a test gives it a skill.
class SkillArena : public Arena, public testing::Test {
public:
    // Takes exactly 10 HP, so that hits can be counted.
    static constexpr int TEN_DAMAGE = 10;
    // A skill that never fires, for sending effects by hand.
    static constexpr int INERT_SKILL = 99;

    SkillArena() {
        Effect(TEN_DAMAGE, SkillEffectType::RealDamage, "EffectParams=10");
        Row<TableSkillAttr>("SkillID=99");
        DefineUnit(DUMMY, "MoveSpeed=-1 MaxMP=100", "SkillIDs=");
        SetBoard();
    }

    void SetBoard() {
        Caster = &Player(DUMMY, {2, 2});
        Foe = &Opponent(DUMMY, {2, 3});
    }

    static void Effect(int id, SkillEffectType type, std::string_view cells = "") {
        Row<TableSkillEffect>(Format("EffectID={0} EffectType={1} EffectChance=100 TargetPicker={2} {3}", id,
                                     static_cast<int>(type), PICK_RECEIVER, cells));
    }
    // The buff, and an effect of the same id that adds it.
    static void Buff(int id, int milliseconds, std::string_view cells) {
        Row<TableBuffAttr>(Format("BuffID={0} {1}", id, cells));
        Effect(id, SkillEffectType::AddBuff, Format("EffectParams={0},{1}", id, milliseconds));
    }
    static void Skill(int id, SkillTriggerType trigger, SkillReleaserType releaser, std::string_view cells = "") {
        Row<TableSkillAttr>(
            Format("SkillID={0} SkillType=3 TriggerType={1} ReleaseType={2} ReleaseDistance=5 ReleaseLimit=-1 {3}", id,
                   static_cast<int>(trigger), static_cast<int>(releaser), cells));
    }
    // A skill that answers its trigger at once with effects on what the picker finds.
    static void Reflex(int id, SkillTriggerType trigger, int pickerID, std::string_view effectIDs,
                       std::string_view cells = "") {
        Skill(id, trigger, SkillReleaserType::Delay, cells);
        Row<TableSkillReleaserDelay>(Format("SkillID={0} TargetPicker={1} EffectIDs={2}", id, pickerID, effectIDs));
    }
    // A carrier that deals TEN_DAMAGE, with a loaded template of its own where one is given.
    void Carrier(int id, SkillCarrierType type, std::string_view xml = "", std::string_view cells = "") {
        const std::string name = xml.empty() ? "" : Format("TestCarrier{0}", id);
        Row<TableSkillCarrier>(Format("SkillID={0} CarrierType={1} CarrierPrefab={2} CarrierCount=1 EffectIDs=10 {3}",
                                      id, static_cast<int>(type), name, cells));
        if (xml.empty()) return;
        Templates::Define(name, std::string(xml));
        Preload(name);
    }

    static SkillUnit* Give(BattleUnit* unit, int skillID) { return unit->UnitSkillMgr().AddSkill(skillID); }
    static void Raise(BattleUnit* unit, SkillTriggerType event, int value = 0) {
        unit->UnitEventMgr().SendEvent(event, value);
    }
    static SkillUnit* InertSkill(BattleUnit* unit) {
        SkillUnit* held = unit->UnitSkillMgr().FindSkill(INERT_SKILL);
        return held ? held : Give(unit, INERT_SKILL);
    }
    static void Send(BattleUnit* sender, const std::vector<int>& effectIDs, BattleUnit* receiver, int percent = 100) {
        EffectSender::Instance().Send(effectIDs, InertSkill(sender), SkillTarget::Of(*receiver), percent);
    }

    static int Attr(const BattleUnit* unit, AttrName name) { return unit->UnitAttr()[name]; }
    static int Lost(const BattleUnit* unit) { return Attr(unit, AttrName::LackHP); }
    static void Add(BattleUnit* unit, AttrName name, int value) { unit->UnitAttr().ChangeBaseAttr(name, value); }
    static bool Has(const BattleUnit* unit, MarkType mark) { return unit->UnitMarkMgr().HasMark(mark); }

    Ref<BattleUnit> Caster;  // The player's, at (2, 2).
    Ref<BattleUnit> Foe;     // At (2, 3).
};

}  // namespace threefold
