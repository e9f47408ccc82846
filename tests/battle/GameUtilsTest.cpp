/*
 * Checks the damage formula on single cases, the hit chance by counting many rolls, and the
 * merging of cards before, during and after a fight.
 */
#include "battle/GameUtils.h"

#include <gtest/gtest.h>

#include "support/Arena.h"

namespace threefold {
namespace {

TEST(GameUtils, CountsDamage) {
    struct Case {
        int Raw, Ignore, Penetration, Accretion, Addition, Defense, Deduction, Reduction, Expected;
    };
    // A defense of 100 halves the damage: 100 * 100 / (100 + 100). Accretion and addition do not
    // compound, so 20 and 50 give 170 and not 180. In the fourth case (300 - 100) / 2 leaves a
    // defense of 100 and a damage of 50, where the other order would give 66. A reduction of 150
    // still lets 10 of 1000 through and a large deduction leaves 1, but no raw damage stays 0.
    for (const Case& c : {
             Case{100, 0, 0, 0, 0, 100, 0, 0, 50},
             Case{100, 0, 0, 20, 50, 0, 0, 0, 170},
             Case{100, 0, 50, 0, 0, 100, 0, 0, 66},
             Case{100, 100, 50, 0, 0, 300, 0, 0, 50},  // The flat ignore comes before the penetration.
             Case{100, 0, 0, 0, 0, 0, 20, 50, 40},     // And the flat deduction before the reduction.
             Case{1000, 0, 0, 0, 0, 0, 0, 150, 10},
             Case{100, 0, 0, 0, 0, 0, 150, 0, 1},
             Case{100, 0, 0, 0, 0, -200, 0, 0, 200},
             Case{0, 0, 0, 20, 50, 0, 0, 0, 0},
         }) {
        EXPECT_EQ(GameUtils::CountDamage(c.Raw, c.Ignore, c.Penetration, c.Accretion, c.Addition, c.Defense,
                                         c.Deduction, c.Reduction),
                  c.Expected);
    }
}

TEST(GameUtils, HitChanceIsAccuracyOverDodgePlusAHundred) {
    Driver driver;
    const auto hits = [](int accuracy, int dodge) {
        int count = 0;
        for (int roll = 0; roll < 5000; ++roll) count += GameUtils::CheckIfHit(accuracy, dodge);
        return count;
    };
    EXPECT_EQ(hits(100, 0), 5000);
    // A dodge of -100 makes the divisor zero: an accuracy of 1 then hits every time, and one of 0
    // never does.
    EXPECT_EQ(hits(1, -100), 5000);
    EXPECT_EQ(hits(0, -100), 0);
    EXPECT_NEAR(hits(80, 0), 4000, 120);
    EXPECT_NEAR(hits(100, 100), 2500, 120);
}

TEST(GameUtils, AMergeNeedsThreeCardsBelowTheTopLevelBeforeTheFight) {
    Arena arena;
    arena.DefineUnit(4, "", "Level=4");
    const CardData fighter{.UnitID = Arena::FIGHTER}, dummy{.UnitID = Arena::DUMMY}, top{.UnitID = 4};
    BattleData::Instance().SaveCards({fighter, fighter, fighter, dummy, dummy, top, top, top});
    EXPECT_TRUE(GameUtils::IsUpgradable(Arena::FIGHTER));
    EXPECT_FALSE(GameUtils::IsUpgradable(Arena::DUMMY));
    EXPECT_FALSE(GameUtils::IsUpgradable(4));

    arena.Player(Arena::DUMMY, {0, 0});
    BattleUnit& opponent = arena.Opponent(Arena::DUMMY, {0, 5});
    arena.Start();
    // The cards are unchanged, but the start of the fight blocks the merge. The end of the fight
    // does not lift the block; the new board does.
    EXPECT_FALSE(GameUtils::IsUpgradable(Arena::FIGHTER));
    Kill(opponent);
    arena.Fight();
    EXPECT_FALSE(GameUtils::IsUpgradable(Arena::FIGHTER));
    arena.NewBoard();
    EXPECT_TRUE(GameUtils::IsUpgradable(Arena::FIGHTER));
}

}  // namespace
}  // namespace threefold
