/*
 * Checks how a battle starts, how it is decided, what becomes of dead and summoned units, and how
 * units and routes are found. Each test puts units on the cells of an Arena, and those about time
 * start the fight and move it on with Wait or Step, so that the lengths of the waits pin down when
 * something happens. The last one plays full fights and compares their outcomes by seed.
 */
#include "battle/field/BattleField.h"

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "skills/buffs/MarkManager.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

BattleUnit& Summon(BattleUnit& master, Vec2i coord) {
    BattleUnit* summon = BattleField::Instance().CreateBattleUnit(Arena::DUMMY, master.Camp, true);
    BattleField::Instance().AddUnit(summon, coord);
    summon->SetMaster(&master, 100);
    // Activation announces the unit, so it comes last, when the summon has its cell and its
    // master.
    summon->Active(true);
    return *summon;
}

TEST(BattleField, StartsOnlyWithBothSides) {
    Arena arena;
    BattleField& field = BattleField::Instance();
    EXPECT_FALSE(field.StartBattle());
    const BattleUnit& player = arena.Player(Arena::DUMMY, {0, 0});
    EXPECT_FALSE(field.StartBattle());
    // A refused start must not leave the lone unit alive.
    EXPECT_FALSE(player.IsAlive);
    arena.Opponent(Arena::DUMMY, {0, 5});
    EXPECT_TRUE(field.StartBattle());
    EXPECT_EQ(field.AllUnits().size(), 2u);
}

TEST(BattleField, EveryoneIsAliveBeforeAnyoneReactsAndASummonIsAnnouncedOnce) {
    Arena arena;
    BattleUnit& first = arena.Player(Arena::DUMMY, {0, 0});
    BattleUnit& last = arena.Opponent(Arena::DUMMY, {5, 5});
    // The -1 would remain if the first handler never ran. The summon's handler is registered after
    // its activation has announced it, so any call it counts would be a second announcement.
    int laterAnnouncements = -1;
    first.UnitEventMgr().RegisterEvent(SkillTriggerType::UnitActive, [&](int, Object*) {
        EXPECT_TRUE(last.IsAlive);
        laterAnnouncements = 0;
        Summon(first, {1, 0}).UnitEventMgr().RegisterEvent(SkillTriggerType::UnitActive, [&](int, Object*) {
            ++laterAnnouncements;
        });
    });
    arena.Start();
    EXPECT_EQ(laterAnnouncements, 0);
}

TEST(BattleField, DecidesOnceASecondAfterTheLastDeathAndADrawIsAWin) {
    Arena arena;
    BattleUnit& player = arena.Player(Arena::DUMMY, {0, 0});
    BattleUnit& opponent = arena.Opponent(Arena::DUMMY, {0, 5});
    arena.Start();
    Kill(player);
    arena.Wait(0.6f);
    Kill(opponent);
    // This is 1.5 seconds after the first death but only 0.9 after the second. That there is no
    // result yet shows that the second death starts the wait of a second anew.
    arena.Wait(0.9f);
    EXPECT_THAT(arena.Results, IsEmpty());
    arena.Wait(5);
    EXPECT_THAT(arena.Results, ElementsAre(true));
    EXPECT_THAT(BattleField::Instance().DeadUnits(), ElementsAre(&player, &opponent));
    // The deaths are 0.6 seconds apart, so DeathTime counts in tenths of a second.
    EXPECT_NEAR(opponent.DeathTime - player.DeathTime, 6, 1);
}

TEST(BattleField, ARebirthKeepsASideInTheFightAndAChangeOfSideEndsItAtOnce) {
    Arena arena;
    BattleUnit& player = arena.Player(Arena::DUMMY, {0, 0});
    arena.Opponent(Arena::DUMMY, {0, 5});
    arena.Start();
    // The flag has to be set before the kill, so that the death already counts as one with a
    // rebirth to come.
    player.IsReborning = true;
    Kill(player);
    arena.Wait(2);
    EXPECT_THAT(arena.Results, IsEmpty());
    EXPECT_THAT(BattleField::Instance().DeadUnits(), IsEmpty());

    // The change leaves the player's side empty. The loss is there without a wait, unlike after a
    // death.
    BattleField::Instance().ChangeUnitCamp(&player);
    EXPECT_THAT(arena.Results, ElementsAre(false));
    EXPECT_EQ(player.Camp, BattleCamp::Opponent);
}

TEST(BattleField, ASummonLeavesNoBodyButItsDataStaysReadable) {
    Arena arena;
    BattleUnit& master = arena.Player(Arena::DUMMY, {0, 0});
    arena.Opponent(Arena::DUMMY, {0, 5});
    arena.Start();
    const Ref<BattleUnit> summon = &Summon(master, {3, 2});
    // The summon dies after 1 second but keeps its body for a while: it is still there at 3.2
    // seconds and gone at 3.5.
    summon->SetLifeTime(1);
    arena.Wait(3.2f);
    EXPECT_FALSE(summon->IsAlive);
    EXPECT_TRUE(summon->MyRct());
    arena.Wait(0.3f);

    EXPECT_FALSE(summon->MyRct());
    EXPECT_THAT(BattleField::Instance().PlayerUnits(), ElementsAre(&master));
    EXPECT_THAT(BattleField::Instance().DeadUnits(), IsEmpty());
    EXPECT_EQ(summon->Master, &master);
    EXPECT_EQ(summon->Pos(), arena.Map().GetCell({3, 2})->Pos());
    // The body is gone, but the unit can still be reached through its Ref. These calls have to get
    // through without a body; the new board then destroys the unit and empties the Ref.
    summon->UnitAttr().SetCurHP(5);
    summon->Show(true);
    summon->LookAt({99, 0});
    summon->UnitFxMgr().AddPersistFx("ReceiverFx_150");
    summon->UnitJumpTextMgr().AddOne("5", Color::White());
    arena.NewBoard();
    EXPECT_FALSE(summon);
}

TEST(BattleField, FindsLivingSelectableUnitsNearestFirst) {
    Arena arena;
    BattleUnit* center = &arena.Player(Arena::DUMMY, {2, 2});
    BattleUnit* corner = &arena.Player(Arena::DUMMY, {1, 1});
    BattleUnit* below = &arena.Player(Arena::DUMMY, {2, 1});
    BattleUnit* right = &arena.Opponent(Arena::DUMMY, {3, 2});
    arena.Opponent(Arena::DUMMY, {2, 3}).UnitMarkMgr().AddMark(MarkType::Unselectable);
    arena.Start();
    const auto find = [](int range, int pickCamp, bool excludeCenter) {
        return BattleField::Instance().FindUnitsInRange(BattleCamp::Player, {2, 2}, range, pickCamp, excludeCenter);
    };
    // The corner is within range 1, so a diagonal step counts as one, yet it is sorted behind the
    // straight neighbours. The unit at (2, 3) is missing because of its mark.
    EXPECT_THAT(find(1, CampFilter::Any, true), ElementsAre(below, right, corner));
    EXPECT_THAT(find(99, CampFilter::Friend, false), ElementsAre(center, below, corner));
    EXPECT_THAT(find(1, CampFilter::Enemy, false), ElementsAre(right));
    // A negative range finds nothing, not even the unit in the center.
    EXPECT_THAT(find(-1, CampFilter::Any, false), IsEmpty());
}

TEST(BattleField, ARouteLeadsToTheNearestEnemyThatCanBeReached) {
    Arena arena;
    const BattleUnit& walker = arena.Player(Arena::FIGHTER, {0, 2});
    arena.Opponent(Arena::DUMMY, {0, 5});
    // These three friends shut in the opponent at (0, 5), which is the nearer one. The route
    // therefore leads to the one at (4, 2); it begins with the walker's own cell and stops beside
    // the target.
    for (const Vec2i& coord : {Vec2i(0, 4), Vec2i(1, 4), Vec2i(1, 5)}) arena.Player(Arena::DUMMY, coord);
    BattleUnit& far = arena.Opponent(Arena::DUMMY, {4, 2});
    arena.Start();
    EXPECT_EQ(BattleField::Instance().FindPath(&walker), (std::vector<Vec2i>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    Kill(far);
    EXPECT_THAT(BattleField::Instance().FindPath(&walker), IsEmpty());
}

TEST(BattleField, AFullBoardFightsToTheSameEndForASeedDrawnOrNot) {
    const auto play = [](std::uint64_t seed, bool isDrawn) {
        Arena arena;
        arena.DefineUnit(3, "MaxHP=300 Dodge=30 CriticalChance=30 CriticalDmgAddition=200");
        arena.DefineUnit(4, "MaxHP=200 AtkRange=3 Dodge=30");
        for (const MapCell* cell : arena.Map().CellList()) {
            const Vec2i coord = cell->Coord;
            // The units with a range of 3 stand in the rows 0 and 5, and the others between them.
            arena.Put(coord.y % 5 == 0 ? 4 : 3, coord.y < 3 ? BattleCamp::Player : BattleCamp::Opponent, coord);
        }
        Random::Seed(seed);
        arena.Start();
        // The first number counts the steps, up to 6000. The health and place of every unit
        // follow, so equal outcomes mean fights of the same length with the same end.
        std::vector<int> outcome{0};
        for (; arena.Results.empty() && outcome[0] < 6000; ++outcome[0]) {
            arena.Step();
            // Drawing must neither use up random numbers nor change the fight, or the drawn run
            // would part from the unseen one.
            if (isDrawn && outcome[0] % 5 == 0) arena.App().Draw();
        }
        EXPECT_EQ(arena.Results.size(), 1u);
        for (const BattleUnit* unit : BattleField::Instance().AllUnits()) {
            outcome.insert(outcome.end(), {unit->UnitAttr().CurHP(), unit->Coord.x, unit->Coord.y});
        }
        return outcome;
    };
    const std::vector<int> unseen = play(7, false);
    EXPECT_EQ(play(7, true), unseen);
    // Another seed has to end differently, or the equality above would prove nothing about the
    // seed.
    EXPECT_NE(play(8, false), unseen);
}

}  // namespace
}  // namespace threefold
