/*
 * Tests when a skill may fire, how chains of skills end and what conditions answer. The tests
 * write their own table rows, give the skills to units of the arena and raise a trigger by hand.
 * Most skills here are reflexes, whose effects land within the call that raises the trigger, so
 * the lost HP can be read right after it. Skills with an action, and the fight with broken rows,
 * need time to pass first.
 */
#include "skills/SkillArena.h"
#include "skills/conditions/ConditionChecker.h"
#include "skills/core/SkillChain.h"

namespace threefold {
namespace {

using Trigger = SkillTriggerType;
using SkillGate = SkillArena;

// The skill starts with a timer of 1 second although InitCD is 0, so the first attempt is refused.
// Later 39 mana is too little for the cost of 40, while 45 pays it and leaves 5. A CDReduction of
// 30 turns the 5000 ms into 3.5 seconds. The refused attempts do not count towards the limit of 2:
// two hits land, and the last attempt fails with mana and cool-down in order.
TEST_F(SkillGate, WaitsForCoolDownManaAndStopsAtItsLimit) {
    Reflex(5, Trigger::Dodge, PICK_ENEMY, "10", "InitCD=0 CD=5000 MpCost=40 ReleaseLimit=2");
    const SkillUnit* skill = Give(Caster, 5);
    Add(Caster, AttrName::CDReduction, 30);
    Start();
    EXPECT_FLOAT_EQ(skill->CDTimer(), 1);

    // Sets the mana anew for each attempt, so what an earlier one left does not matter, and tells
    // a release by the HP that the foe loses during the event.
    const auto fires = [&](int mana) {
        Caster->UnitAttr().SetCurMP(mana);
        const int before = Lost(Foe);
        Raise(Caster, Trigger::Dodge);
        return Lost(Foe) > before;
    };
    EXPECT_FALSE(fires(100));
    Wait(1.1f);
    EXPECT_FALSE(fires(39));
    EXPECT_TRUE(fires(45));
    EXPECT_EQ(Caster->UnitAttr().CurMP(), 5);
    EXPECT_FLOAT_EQ(skill->CDTimer(), 3.5f);
    Wait(3.6f);
    EXPECT_TRUE(fires(100));
    Wait(3.6f);
    EXPECT_FALSE(fires(100));
}

// One event asks all three skills. Skill 7, with priority 6, gets its release through, and the two
// with priority 5 end with a release count of 0. The loss of 10 HP is thus a single hit: an action
// that is interrupted before its release neither counts nor does damage.
TEST_F(SkillGate, OnlyAHigherPriorityInterruptsAnAction) {
    for (const auto& [id, priority] : {std::pair{5, 5}, {6, 5}, {7, 6}}) {
        Skill(id, Trigger::Dodge, SkillReleaserType::Instant, Format("HasAct=true Priority={0}", priority));
        Row<TableSkillReleaserInstant>(Format("SkillID={0} TargetPicker=1 ActionList=1 CarrierIDs=1 EffectIDs=10", id));
    }
    const SkillUnit *first = Give(Caster, 5), *equal = Give(Caster, 6), *higher = Give(Caster, 7);
    Start();
    Raise(Caster, Trigger::Dodge);
    // An instant releaser plays an action first, so unlike a reflex its hit comes some time after
    // the event.
    Wait(1);
    EXPECT_EQ(Lost(Foe), 10);
    EXPECT_EQ(first->ReleaseCount() + equal->ReleaseCount(), 0);
    EXPECT_EQ(higher->ReleaseCount(), 1);
}

// A unique skill that is already held is refused with null. After a removal the same SkillUnit
// comes back, and its release count starts afresh: with a limit of 1 it still hits once after each
// return, for 10 and then 20 HP in total.
TEST_F(SkillGate, ARemovedSkillIsSilentUntilItIsAddedAgain) {
    Reflex(5, Trigger::Dodge, PICK_ENEMY, "10", "IsUnique=true ReleaseLimit=1");
    const SkillUnit* skill = Give(Caster, 5);
    EXPECT_EQ(Give(Caster, 5), nullptr);
    Start();
    Caster->UnitSkillMgr().RemoveSkill(5);
    Raise(Caster, Trigger::Dodge);
    EXPECT_EQ(Lost(Foe), 0);

    for (const int lost : {10, 20}) {
        EXPECT_EQ(Give(Caster, 5), skill);
        Raise(Caster, Trigger::Dodge);
        EXPECT_EQ(Lost(Foe), lost);
        Caster->UnitSkillMgr().RemoveSkill(5);
    }
}

TEST_F(SkillGate, BrokenRowsAreLoggedAndTheUnitFightsOn) {
    const std::string active = "SkillType=2 HasAct=true Priority=5 CD=1000";
    Skill(20, Trigger::ActiveAttack, SkillReleaserType::Connect);
    for (const auto releaser : {SkillReleaserType::Instant, SkillReleaserType::Persistent, SkillReleaserType::Aura,
                                SkillReleaserType::AttachEffect, SkillReleaserType::Delay}) {
        // These skills get a row in the general table but none in the table of their releaser.
        Skill(20 + static_cast<int>(releaser), Trigger::ActiveAttack, releaser, active);
    }
    const char* const broken[] = {"ActionList=404",       "ActionList=",         "CarrierIDs=404", "TargetPicker=404",
                                  "ReleaseCondition=404", "EffectIDs=404,40,41", "CarrierIDs=50"};
    // Effects 40 and 41 are both named by one broken row below, together with the missing 404, so
    // that row covers three errors. Carrier 50 is a bullet whose template holds a wave's script.
    Effect(40, SkillEffectType::Summon, "EffectParams=1");
    Effect(41, SkillEffectType::None);
    Carrier(50, SkillCarrierType::Bullet, "<SkillCarrierWave/>");
    BattleUnit* fighter = &Player(FIGHTER, {3, 2});
    for (int id = 30; const char* cells : broken) {
        Skill(id, Trigger::ActiveAttack, SkillReleaserType::Instant, active + " CD=30000");
        // The broken cell comes last, where it replaces an earlier cell of the same name, such as
        // ActionList=1.
        Row<TableSkillReleaserInstant>(Format("SkillID={0} TargetPicker=1 ActionList=1 CarrierIDs=1 {1}", id, cells));
        ++id;
    }

    for (const char* error : {"Releaser 3 doesn't exist!", "找不到ID为", "has no action", "技能效果ID[404]数据不存在！",
                              "too few parameters", "技能效果类型[0]不存在！", "载体[TestCarrier50]挂载脚本错误！"}) {
        // Announced before the skills are given, since an error that no test expects makes it
        // fail.
        ExpectError(error);
    }
    // The range also takes in IDs between 20 and 30 for which no skill was defined above.
    for (int id = 20; id < 37; ++id) Give(fighter, id);
    EXPECT_TRUE(Fight(25));
}

using SkillChains = SkillArena;

TEST_F(SkillChains, SkillsThatSetThemselvesOffEndInOneLogLine) {
    ExpectError("endless chain");
    // Each release writes the mana, which is an attribute change. Two such skills branch at every step.
    Reflex(5, Trigger::AttrChange, PICK_SENDER, "");
    Reflex(6, Trigger::AttrChange, PICK_SENDER, "");
    Start();
    Give(Caster, 5);
    Give(Caster, 6);
    // The one outermost write. Both skills answer it and write the mana again, so without a limit
    // the calls would double at each step and not end.
    Caster->UnitAttr().SetCurMP(1);
    // One for each of the two skills that the outermost write asks.
    EXPECT_EQ(std::ranges::count_if(LoggedLines(), [](auto& line) { return line.find("endless") != line.npos; }), 2);

    // An ordinary effect still lands afterwards, so cutting the chain has not left the sender
    // blocked.
    Send(Caster, {TEN_DAMAGE}, Foe);
    EXPECT_EQ(Lost(Foe), 10);
}

TEST_F(SkillChains, CarriersAndBuffsThatMakeThemselvesAreCutShort) {
    ExpectError("Effect 20 is part of an endless chain");
    ExpectError("Effect 21 is part of an endless chain");
    // The later EffectIDs cell replaces the carrier's usual 10, which closes the circle: effect 20
    // makes carrier 20, which sends effect 20.
    Carrier(20, SkillCarrierType::None, "", "EffectIDs=20");
    Effect(20, SkillEffectType::CreateCarrier, "EffectParams=20");
    Buff(21, 0, "ActiveTimeSpan=60000 ProgressEffectIDs=21");
    Start();
    Send(Caster, {20, 21}, Foe);
    // No time passes between the sending and this check, so the buff's first progress effect comes
    // at once and not after its span of 60 seconds. Each link adds one more buff until the depth
    // limit stops it.
    EXPECT_EQ(Foe->UnitBuffMgr().BuffCount(21), SkillChainLink::MAX_DEPTH);
}

// With every cell taken and a reach of 1, the blast has to pass from neighbour to neighbour, also
// within one camp. It all happens inside the one Kill, so the limit on chains must leave room for
// a wave across the whole board.
TEST_F(SkillChains, DeathBlastsRunThroughAFullBoard) {
    Row<TableSkillTargetPicker>("TargetPickerID=20 TargetPickerType=10 ExcludeSelf=true");
    Effect(20, SkillEffectType::RealDamage, "EffectParams=1000");
    Reflex(5, Trigger::UnitDie, 20, "20", "ReleaseDistance=1");
    for (const MapCell* cell : Map().CellList())
        Give(cell->IsTaken() ? cell->MyUnit() : &Opponent(DUMMY, cell->Coord), 5);
    Start();
    Kill(*Caster);
    EXPECT_THAT(Map().GetAllUnits(), testing::IsEmpty());
}

using SkillConditions = SkillArena;

TEST_F(SkillConditions, EachKindAsksItsQuestion) {
    BattleUnit& fallen = Opponent(DUMMY, {5, 5});
    // Rewrites the inert skill's row before `passes` first gives that skill to the caster, which
    // is the skill that the conditions are asked about.
    Row<TableSkillAttr>("SkillID=99 ReleaseDistance=1 IsSummonSkill=true");
    Start();
    Kill(fallen);
    // Each case overwrites condition 1, so the checker has to read the row as it stands at the
    // call.
    const auto passes = [&](const char* cells, int value) {
        Row<TableSkillCondition>(Format("ConditionID=1 {0}", cells));
        return ConditionChecker::Instance().Check({1}, *InertSkill(Caster), value);
    };
    const struct {
        const char* Cells;
        int Value;
        bool Passes;
    } cases[] = {
        {"ConditionType=1 CompareType=7 ReferenceVal=3", -6, true},
        {"ConditionType=1 CompareType=7 ReferenceVal=0", 3, false},
        {"ConditionType=1 CompareType=4 ReferenceVal=3", 3, true},
        {"ConditionType=1 CompareType=5 ReferenceVal=3", 3, false},
        {"ConditionType=1 CompareType=9 ReferenceVal=3", 0, true},
        {"ConditionType=2 ConditionVal=0", 0, false},
        {"ConditionType=3", 0, true},
        {"ConditionType=4", 0, false},
        {"ConditionType=5", 0, true},
        {"ConditionType=6", 0, false},
        {"ConditionType=7", 0, true},
        {"ConditionType=8", 0, true},
        {"ConditionType=9 ConditionVal=1003 CompareType=1 ReferenceVal=100", 0, true},
        {"ConditionType=10", 0, false},
        {"ConditionType=11", INERT_SKILL, true},
        {"ConditionType=11", PLAIN_ATTACK, false},
    };
    // A reference of 0 under CompareType 7 has to give a plain false. ConditionType 11 passes for
    // the asking skill's own ID, 99, and not for the plain attack's.
    for (const auto& [cells, value, expected] : cases) EXPECT_EQ(passes(cells, value), expected) << cells;

    // The same condition was false in the cases above, so the mark alone turns its answer.
    Caster->UnitMarkMgr().AddMark(MarkType::Confuse);
    EXPECT_TRUE(passes("ConditionType=4", 0));
}

}  // namespace
}  // namespace threefold
