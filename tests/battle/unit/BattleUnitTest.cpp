/*
 * Exercises units on an arena: first how attributes combine and stay in bounds, then damage,
 * death, regeneration and attack timing, and last the states that walk and fight. Tests of a
 * running battle place their units, call Start and let time pass through Step, Wait or Fight.
 * Events are observed through Listen, which records from the moment it is called, so its place
 * among the setup lines decides what a test hears.
 */
#include "battle/unit/BattleUnit.h"

#include <gmock/gmock.h>

#include "battle/unit/BattleUnitStates.h"
#include "skills/buffs/MarkManager.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using enum AttrName;
using testing::ElementsAre;

// The parameters of one kind of event on a unit, from now on.
std::shared_ptr<std::vector<int>> Listen(BattleUnit& unit, SkillTriggerType type) {
    // The handler shares ownership of the list, so it can still write to it after the caller has
    // let go.
    auto heard = std::make_shared<std::vector<int>>();
    unit.UnitEventMgr().RegisterEvent(type, [heard](int param, Object*) { heard->push_back(param); });
    return heard;
}

TEST(BattleUnitAttr, CombinesBaseRatioAndAddition) {
    Arena arena;
    BattleUnit& unit = arena.Player(Arena::DUMMY, {0, 0});
    BattleUnitAttr& attr = unit.UnitAttr();
    // 100 x 150% + 10 = 160. The later -200 brings the ratio to -150, where the base part stops at
    // 0 instead of turning negative, and only the addition of 10 is left.
    attr.ChangeRatioAttr(PhysicalAttack, 50);
    attr.ChangeAdditionAttr(PhysicalAttack, 10);
    EXPECT_EQ(attr[PhysicalAttack], 160);
    EXPECT_EQ(unit.DisplayAttr.PhysicalAttack, 160);
    attr.ChangeRatioAttr(PhysicalAttack, -200);
    EXPECT_EQ(attr[PhysicalAttack], 10);

    // The two changes push the speed far down and far up; the interval is expected to end at 5 and
    // at 0.1.
    attr.ChangeBaseAttr(AtkSpeed, -140);
    EXPECT_FLOAT_EQ(attr.AtkInterval(), 5);
    attr.ChangeBaseAttr(AtkSpeed, 2990);
    EXPECT_FLOAT_EQ(attr.AtkInterval(), 0.1f);

    // Current health does not move through ChangeBaseAttr, so it stays at 1000, and a shield of
    // 5000 is cut to 1000. SetCurHP does move it: 333 of 1000 reads as 33, the fraction dropped.
    attr.ChangeBaseAttr(CurHP, -500);
    attr.SetCurShield(5000);
    EXPECT_EQ(attr[CurHP], 1000);
    EXPECT_EQ(attr[DamageShield], 1000);
    attr.SetCurHP(333);
    EXPECT_EQ(attr[RatioHP], 33);
    EXPECT_EQ(attr[RatioMP], -10000);
}

TEST(BattleUnitAttr, HealthRisesWithItsMaximumAndFallsOnlyToIt) {
    Arena arena;
    int column = 0;
    // Each unit has 500 of 1000 health. A maximum of 1200 lifts it by the same 200 to 700, one of
    // 800 leaves it alone, and one of 400 cuts it to 400.
    for (const auto& [change, health] : {std::pair{200, 700}, std::pair{-200, 500}, std::pair{-600, 400}}) {
        BattleUnit& unit = arena.Player(Arena::DUMMY, {column++, 0});
        // Set before Listen, so that this change is not among the recorded ones.
        unit.UnitAttr().SetCurHP(500);
        const auto changes = Listen(unit, SkillTriggerType::AttrChange);
        unit.UnitAttr().ChangeBaseAttr(MaxHP, change);
        EXPECT_EQ(unit.UnitAttr().CurHP(), health);
        // Where the health moves, 1001 is heard ahead of 4; where only the maximum changes, 4
        // comes alone.
        EXPECT_EQ(*changes, health == 500 ? std::vector{4} : (std::vector{1001, 4}));
    }
}

TEST(BattleUnitAttr, ASummonInheritsIntoItsOwnKindOfAttack) {
    Arena arena;
    arena.DefineUnit(3, "PhysicalAttack=300 MagicalAttack=80 AtkRange=4 MaxMP=100 MaxHP=2000");
    BattleUnit& summon = arena.Player(Arena::FIGHTER, {1, 0});
    // Half of the master's MagicalAttack of 80 arrives as 40 PhysicalAttack, and the summon's
    // MagicalAttack stays 0. The listed ratios replace the 50 for their attributes, so health is
    // 2000 x 25% = 500. Range and mana are not inherited.
    summon.SetMaster(&arena.Player(3, {0, 0}), 50, {{Accuracy, 100}, {MaxHP, 25}});
    const BattleUnitAttr& attr = summon.UnitAttr();
    EXPECT_THAT((std::vector{attr[PhysicalAttack], attr[MagicalAttack], attr[Accuracy], attr[CurHP], attr[AtkRange],
                             attr[MaxMP]}),
                ElementsAre(40, 0, 100, 500, 1, 0));
}

TEST(BattleUnit, TheShieldTakesAllButRealDamageFirst) {
    // Type and Hurt describe the blow; the other three are what the unit has left after it.
    struct Case {
        DamageType Type;
        int Hurt, Shield, Health, Mana;
    };
    Arena arena;
    arena.DefineUnit(3, "MaxHP=100 MaxMP=50");
    int column = 0;
    // Each unit starts with a shield of 50 and 100 health. A magical 80 uses up the shield and
    // takes the other 30 from health; a real 30 passes the shield by. Mana comes with lost health
    // only: 3 for the 30 lost, none while the shield holds.
    for (const Case& c : {Case{DamageType::Physical, 30, 20, 100, 0}, Case{DamageType::Magical, 80, 0, 70, 3},
                          Case{DamageType::Real, 30, 50, 70, 3}}) {
        BattleUnit& unit = arena.Player(3, {column++, 0});
        unit.Active(false);
        unit.UnitAttr().SetCurShield(50);
        unit.GetHurt(nullptr, c.Hurt, c.Type);
        const BattleUnitAttr& attr = unit.UnitAttr();
        EXPECT_THAT((std::vector{attr.CurShield(), attr.CurHP(), attr.CurMP()}),
                    ElementsAre(c.Shield, c.Health, c.Mana));
    }
}

TEST(BattleUnit, DiesOnceWhenASkillKillsItInsideTheBlow) {
    Arena arena;
    BattleUnit& victim = arena.Player(Arena::DUMMY, {0, 0});
    BattleUnit& killer = arena.Opponent(Arena::DUMMY, {0, 5});
    arena.Start();
    const auto deaths = Listen(victim, SkillTriggerType::UnitDie);
    const auto kills = Listen(killer, SkillTriggerType::KillUnit);
    bool hasStruck = false;
    victim.UnitEventMgr().RegisterEvent(SkillTriggerType::AttrChange, [&](int, Object*) {
        // The flag is set before the blow, because GetHurt raises AttrChange again and would
        // otherwise call this handler without end.
        if (!std::exchange(hasStruck, true)) victim.GetHurt(&killer, 7, DamageType::Real);
    });
    Kill(victim, &killer);
    EXPECT_EQ(deaths->size(), 1u);
    // The inner blow of 7 finishes first and is credited with the kill; the outer one must then
    // report neither a death nor a kill.
    EXPECT_THAT(*kills, ElementsAre(7));
    EXPECT_EQ(BattleField::Instance().DeadUnits().size(), 1u);
    EXPECT_FALSE(arena.UnitAt({0, 0}));
}

TEST(BattleUnit, RegeneratesOnEverySecondOfTheBattle) {
    Arena arena;
    arena.DefineUnit(3, "HPRecover=10 HealingEffect=55 MaxMP=50 InitialMP=20 MPRecover=4 MoveSpeed=0", "SkillIDs=");
    BattleUnit& unit = arena.Player(3, {0, 0});
    arena.Opponent(Arena::DUMMY, {0, 5});
    const auto seconds = Listen(unit, SkillTriggerType::BattleTimeCount);
    unit.UnitAttr().SetCurHP(100);
    arena.Start();
    // Stopping between two seconds keeps the count clear of rounding at the boundary.
    arena.Wait(2.5f);
    EXPECT_THAT(*seconds, ElementsAre(1, 2));
    // Each second heals 10 x 155% = 15.5, cut to 15, so two give 130; rounding only the sum would
    // give 131. Mana gains 4 each time, from 20 to 28.
    EXPECT_EQ(unit.UnitAttr().CurHP(), 130);
    EXPECT_EQ(unit.UnitAttr().CurMP(), 28);
    EXPECT_TRUE(unit.UnitMarkMgr().HasMark(MarkType::ControlImmune));
}

TEST(BattleUnit, AttacksAgainWhenItsTimerLandsExactlyOnZero) {
    Arena arena;
    BattleUnit& unit = arena.Player(Arena::DUMMY, {0, 0});
    unit.IsAlive = true;
    const auto attacks = Listen(unit, SkillTriggerType::NormalAttack);
    unit.ResetAtkTimer();
    // 1/32 is exact in binary, so 32 steps add up to exactly one second. Attack runs before each
    // step, which makes the call after the loop the first to meet a timer at zero.
    for (int frame = 0; frame < 32; ++frame) {
        unit.Attack();
        arena.App().Step(1.f / 32);
    }
    EXPECT_TRUE(attacks->empty());
    unit.Attack();
    EXPECT_EQ(attacks->size(), 1u);
}

TEST(BattleUnitStates, AFighterWalksUpToItsEnemyAndBeatsIt) {
    Arena arena;
    const BattleUnit& fighter = arena.Player(Arena::FIGHTER, {2, 0});
    arena.Opponent(Arena::DUMMY, {2, 5});
    arena.Start();
    arena.Step(2);
    EXPECT_EQ(fighter.Coord, Vec2i(2, 0)) << "The player's units wait a moment for the opponents.";
    arena.Step(3);
    EXPECT_EQ(arena.UnitAt({2, 1}), &fighter) << "The next cell is held from the start of the step.";
    EXPECT_FALSE(arena.UnitAt({2, 0}));

    EXPECT_TRUE(arena.Fight(20));
    EXPECT_LT(glm::distance(fighter.Pos(), arena.Map().GetCell({2, 4})->Pos()), 0.001f);
    EXPECT_EQ(fighter.CurState(), "");
}

TEST(BattleUnitStates, AnInterruptedStepIsResumedOnlyWithSpeed) {
    Arena arena;
    BattleUnit& walker = arena.Player(Arena::FIGHTER, {2, 0});
    arena.Opponent(Arena::DUMMY, {2, 5});
    arena.Start();
    arena.Wait(0.3f);
    walker.UnitAttr().ChangeRatioAttr(MoveSpeed, -100);
    walker.ChangeState<BattleUnitStateIdle>();
    arena.Wait(1);
    EXPECT_TRUE(walker.IsInState<BattleUnitStateIdle>());

    walker.UnitAttr().ChangeRatioAttr(MoveSpeed, 100);
    // The mark forbids new steps but not the one already begun: the walker finishes its way to row
    // 1 and goes no further.
    walker.UnitMarkMgr().AddMark(MarkType::NoMove);
    arena.Wait(2);
    EXPECT_LT(glm::distance(walker.Pos(), arena.Map().GetCell({2, 1})->Pos()), 0.001f);
}

TEST(BattleUnitStates, AConfusedUnitStopsBesideAFriend) {
    Arena arena;
    arena.DefineUnit(3, "", "SkillIDs=");
    BattleUnit& confused = arena.Player(3, {2, 0});
    arena.Player(Arena::DUMMY, {3, 2});
    arena.Opponent(Arena::DUMMY, {2, 5});
    confused.UnitMarkMgr().AddMark(MarkType::Confuse);
    arena.Start();
    arena.Wait(3);
    // Cell {2, 1} counts as beside the friend at {3, 2}, so the unit stops there, well short of
    // the opponent in row 5.
    EXPECT_EQ(confused.Coord, Vec2i(2, 1));
}

TEST(BattleUnitStates, AUnitKilledByItsOwnAttackEventStaysDead) {
    Arena arena;
    BattleUnit& unit = arena.Player(Arena::FIGHTER, {2, 0});
    arena.Opponent(Arena::DUMMY, {2, 5});
    // The unit dies while its own attack is still running; the rest of that attack must not move
    // it out of the die state.
    unit.UnitEventMgr().RegisterEvent(SkillTriggerType::ActiveAttack, [&](int, Object*) { Kill(unit); });
    EXPECT_FALSE(arena.Fight(3));
    EXPECT_TRUE(unit.IsInState<BattleUnitStateDie>());
    EXPECT_EQ(arena.Map().GetAllUnits().size(), 1u);
}

}  // namespace
}  // namespace threefold
