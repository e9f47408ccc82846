/*
 * Drives the battle statistics singleton through small arena battles and checks how records are
 * ranked and credited, and when an earlier battle's rows are still offered on entering a level.
 * The calls go in the order OnBattleEnter, OnBattleStart, records or OnBattleEnd, and Rows reads
 * the outcome as pairs of unit number and value. The manager is one shared instance, so each step
 * builds on what the earlier ones left in it.
 */
#include <gmock/gmock.h>

#include "battle/run/BattleDPSDetailsManager.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::Pair;

BattleDPSDetailsManager& Statistics() {
    return BattleDPSDetailsManager::Instance();
}

std::vector<std::pair<int, int>> Rows(DPSType type) {
    std::vector<std::pair<int, int>> rows;
    for (const BattleDPSDetailsData& row : Statistics().GetDPSDatasByType(type))
        rows.emplace_back(row.UnitID, row.Value);
    return rows;
}

TEST(DamageStatistics, RankThePlayersUnitsAndCreditSummonsToTheirMasters) {
    Arena arena;
    BattleUnit* fighter = &arena.Player(Arena::FIGHTER, {0, 0});
    BattleUnit* master = &arena.Player(Arena::DUMMY, {1, 0});
    BattleUnit* opponent = &arena.Opponent(Arena::DUMMY, {0, 5});
    Statistics().OnBattleEnter(BattleModeType::Chapter, 1001);
    arena.Start();
    BattleUnit* summon = BattleField::Instance().CreateBattleUnit(Arena::DUMMY, BattleCamp::Player, true);
    // The summon has its master's UnitID, so a DUMMY row with 50 cannot tell which of the two was
    // credited. The pointer comparison with master below settles it.
    summon->SetMaster(master, 100);
    BattleField::Instance().AddUnit(summon, {2, 0});
    Statistics().OnBattleStart();

    std::vector<DPSType> refreshed;
    Statistics().DelRecordAdd2Refresh = [&](DPSType type) { refreshed.push_back(type); };
    Statistics().SetRecord(fighter, RecordType::Damage, 30);
    Statistics().SetRecord(summon, RecordType::Damage, 50);
    Statistics().SetRecord(fighter, RecordType::Tank, 8);
    Statistics().SetRecord(opponent, RecordType::Damage, 99);
    Statistics().SetRecord(fighter, RecordType::NormalAttackCount, 1);
    EXPECT_THAT(Rows(DPSType::Damage), ElementsAre(Pair(Arena::DUMMY, 50), Pair(Arena::FIGHTER, 30)));
    EXPECT_THAT(Statistics().GetBattleUnitSortList(DPSType::Damage), ElementsAre(master, fighter));
    // A unit without a record of this type still gets a row, here with 0.
    EXPECT_THAT(Rows(DPSType::Tank), ElementsAre(Pair(Arena::FIGHTER, 8), Pair(Arena::DUMMY, 0)));
    // Five records give three refreshes: the opponent's damage and the attack count cause none.
    EXPECT_THAT(refreshed, ElementsAre(DPSType::Damage, DPSType::Damage, DPSType::Tank));
}

TEST(DamageStatistics, CarryOverToARetryOrTheNextLevelAndThroughAShop) {
    Arena arena;
    arena.Player(Arena::FIGHTER, {0, 2});
    arena.Opponent(Arena::DUMMY, {0, 3});
    arena.Start();
    for (const BattleModeType mode : {BattleModeType::Awake, BattleModeType::Chapter}) {
        Statistics().OnBattleEnter(mode, 1002);
        Statistics().OnBattleStart();
        Statistics().OnBattleEnd();
    }
    arena.Restart();
    // Each call really enters the level, so the order of the checks below matters.
    const auto shows = [](BattleModeType mode, int id) {
        Statistics().OnBattleEnter(mode, id);
        return !Rows(DPSType::Damage).empty();
    };
    EXPECT_TRUE(shows(BattleModeType::Awake, 1002));
    EXPECT_FALSE(shows(BattleModeType::Awake, 1003));
    EXPECT_FALSE(shows(BattleModeType::Endless, 1002));
    EXPECT_FALSE(shows(BattleModeType::Chapter, 1004));
    EXPECT_TRUE(shows(BattleModeType::Chapter, 1002));
    EXPECT_TRUE(shows(BattleModeType::Chapter, 1003));
    // Level 1003 ends without an OnBattleStart, as a shop does. That still moves the kept level
    // on, so 1004, refused above, now counts as the next one.
    Statistics().OnBattleEnd();
    EXPECT_TRUE(shows(BattleModeType::Chapter, 1004));
}

}  // namespace
}  // namespace threefold
