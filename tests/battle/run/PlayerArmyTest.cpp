/*
 * Checks that the cards, coins and spare pieces of a run follow what happens to the player's units
 * on the board. A test loads an army through the arena, upgrades a cell, swaps units or plays a
 * fight, and then reads the card list and the equipment pool back from BattleData. Cards and board
 * describe the same army: loading fills the board from the cards, and saving writes cells and
 * pieces back to them.
 */
#include <gmock/gmock.h>

#include "battle/bonus/BlessManager.h"
#include "battle/run/PlayerArmyManager.h"
#include "data/PlayerData.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using testing::ElementsAre;

class PlayerArmy : public testing::Test {
protected:
    static constexpr int BASE = Arena::DUMMY;
    static constexpr int MERGED = 20;

    PlayerArmy() {
        mArena.DefineUnit(MERGED, "", "Level=2");
        for (int id = 4; id <= 9; ++id) Row<TableEquipment>(Format("EquipmentID={0}", id));
        for (int hint = 0; hint <= 6; ++hint) mRun.FinishHint(hint);
    }

    // The default is three empty slots, 0 standing for no piece. A shorter list keeps its length,
    // which matters because cards are compared with their whole lists.
    static CardData At(int column, std::vector<int> equipments = {0, 0, 0}, int unitID = BASE) {
        return {true, {column, 0}, unitID, std::move(equipments)};
    }
    void MergeAt(int column) {
        mArena.Map().GetCell({column, 0})->UpgradeUnit(MERGED, 2);
        mArena.Step();
    }

    Arena mArena;
    BattleData& mRun = BattleData::Instance();
};

TEST_F(PlayerArmy, ANewRunStartsWithThreeOfAStarterAndTheHerosCoins) {
    for (const int unitID : {110101, 110102, 110103}) mArena.DefineUnit(unitID);
    PlayerArmyManager::Instance().LoadData();
    const CardData first = mRun.CardList().at(0);
    EXPECT_THAT(first.UnitID, testing::AnyOf(110101, 110102, 110103));
    EXPECT_THAT(mRun.CardList(), ElementsAre(CardData{.UnitID = first.UnitID}, first, first));
    EXPECT_EQ(mRun.Coin(), 50);

    // Once a run exists, loading again must leave its coins at 3 and not grant the 50 anew.
    mRun.SetCoin(3);
    PlayerArmyManager::Instance().LoadData();
    EXPECT_EQ(mRun.Coin(), 3);
}

TEST_F(PlayerArmy, AMergeTakesTheFirstCopiesKeepsThreePiecesAndPoolsTheRest) {
    // The upgraded cell's own pieces come first, without its empty slot: 7 and 9. Column 1 adds 4,
    // which fills the third slot, and 5 and 6 of column 4 go to the pool. Column 5 is spared
    // although it is listed first, so the place on the board decides.
    mArena.LoadArmy({At(5), At(3, {7, 0, 9}), At(4, {5, 6}), At(1, {4})});
    MergeAt(3);
    EXPECT_THAT(mRun.CardList(), ElementsAre(At(3, {7, 9, 4}, MERGED), At(5)));
    EXPECT_THAT(mRun.EquipmentList(), ElementsAre(5, 6));
    EXPECT_EQ(mArena.Map().PlayerCount(), 2);
}

TEST_F(PlayerArmy, TheThriftyHeroSparesACopyAndOpponentsAreNeverConsumed) {
    Row<TableHero>("HeroID=400004 SkillVal=100");
    PlayerData::Instance().AddHero(400004);
    PlayerData::Instance().SetHeroInBattle(400004);
    mArena.LoadArmy({At(0), At(1), At(2)});
    mArena.Opponent(BASE, {0, 5});
    MergeAt(0);
    EXPECT_THAT(mRun.CardList(), ElementsAre(At(0, {0, 0, 0}, MERGED), At(2)));
    // The opponent is the last BASE unit beside the upgraded one, so a merge that ignored sides
    // would take it.
    MergeAt(2);
    EXPECT_TRUE(mArena.UnitAt({0, 5}));
}

TEST_F(PlayerArmy, AMergedUnitIsBlessedExactlyOnce) {
    Row<TableSkillTargetPicker>("TargetPickerID=9 TargetPickerType=10 PickCamp=1");
    Row<TableBless>("BlessID=1 BlessType=1 EffectType=2 TargetPicker=9 AttrIDs=100 AttrVals=5 AttrRatios=0");
    Row<TableBless>("BlessID=2 BlessType=2 EffectType=1");
    mRun.AddBless(1);
    mArena.LoadArmy({At(0), At(1), At(2)});
    MergeAt(0);
    // The base of 100 plus 5 gives 105; a second blessing would show as 110.
    EXPECT_EQ(mArena.UnitAt({0, 0})->UnitAttr()[AttrName::PhysicalAttack], 105);

    mArena.LoadArmy({At(0)});
    BlessManager::Instance().ApplyBlessAtOnce(2);
    BlessManager::Instance().ApplyBless(BlessEffectType::BeforeBattle);
    EXPECT_EQ(mArena.UnitAt({0, 0})->UnitID, MERGED);
    EXPECT_EQ(mArena.UnitAt({0, 0})->UnitAttr()[AttrName::PhysicalAttack], 105);
}

TEST_F(PlayerArmy, TheBoardAfterAFightIsNeverTakenForTheArmy) {
    const std::vector army{At(0), At(1), At(2), At(3)};
    mArena.LoadArmy(army);
    BattleUnit& opponent = mArena.Opponent(BASE, {0, 5});
    mArena.Start();
    // With column 3 dead, the board holds fewer units than the army, so a save that read it would
    // lose that card.
    Kill(*mArena.UnitAt({3, 0}));
    Kill(opponent);
    mArena.Fight();
    PlayerArmyManager::Instance().Save();
    MergeAt(0);
    EXPECT_EQ(mRun.CardList(), army);
}

TEST_F(PlayerArmy, LostEquipmentIsFoundOnTheRightCardAfterASwap) {
    mArena.LoadArmy({At(0, {4}), At(1, {5}), {.UnitID = BASE, .Equipments = {6}}});
    BattleUnit* first = mArena.UnitAt({0, 0});
    mArena.Map().FillCell({0, 0}, mArena.UnitAt({1, 0}));
    mArena.Map().FillCell({1, 0}, first);
    // The swap must reach the cards before a piece is looked up by coordinate: first now answers
    // to column 1, so its 4 becomes -1 while the 5 in column 0 stays.
    PlayerArmyManager::Instance().SaveInner();

    mRun.ChangeEquipmentInBattle(first->DataCoord, BASE, 0, -1);
    mRun.ChangeEquipmentInBattle(OFF_GRID, BASE, 0, -1);
    EXPECT_THAT(mRun.CardList(),
                ElementsAre(At(0, {5, 0, 0}), At(1, {-1, 0, 0}), CardData{.UnitID = BASE, .Equipments = {6}}));
}

TEST_F(PlayerArmy, PiecesBeyondTheSlotsGoToThePoolOnce) {
    mRun.AddEquipment(8);
    // The first three slots stay, the empty one included. Of the rest, 4 and 5 join the pool
    // behind 8, and the 0 is skipped.
    mArena.LoadArmy({At(0, {7, 0, 9, 4, 0, 5}), At(1, {6})});
    EXPECT_THAT(mArena.UnitAt({0, 0})->UnitEquipmentMgr().Equipments(), ElementsAre(7, 0, 9));
    EXPECT_THAT(mRun.CardList(), ElementsAre(At(0, {7, 0, 9}), At(1, {6})));
    EXPECT_THAT(mRun.EquipmentList(), ElementsAre(8, 4, 5));

    // Saving pads column 1 to {6, 0, 0}. The reload then finds nothing beyond the slots, so the
    // pool does not grow.
    PlayerArmyManager::Instance().SaveInner();
    mArena.LoadArmy(mRun.CardList());
    EXPECT_THAT(mRun.CardList(), ElementsAre(At(0, {7, 0, 9}), At(1, {6, 0, 0})));
    EXPECT_THAT(mRun.EquipmentList(), ElementsAre(8, 4, 5));
}

TEST_F(PlayerArmy, ADamagedRunKeepsAllThatIsSound) {
    ExpectError("表[TableUnitCard]找不到ID为[999]的数据！");
    // Only the unknown unit is lost. A second card for column 0, a column off the board and a card
    // in row 4 give up their place and go to the hand with their pieces.
    mArena.LoadArmy({At(0), At(1, {}, 999), At(0, {4}), At(77, {5}), {true, {0, 4}, BASE, {6}}});
    const auto inHand = [](int equipmentID) { return CardData{.UnitID = BASE, .Equipments = {equipmentID}}; };
    EXPECT_THAT(mRun.CardList(), ElementsAre(At(0), inHand(4), inHand(5), inHand(6)));
    EXPECT_EQ(mArena.Map().GetAllUnits().size(), 1u);
    EXPECT_TRUE(WasLogged("unknown unit 999"));
}

}  // namespace
}  // namespace threefold
