#include <gmock/gmock.h>

#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "data/tables/UnitTables.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

constexpr int SQUIRE = 110101, SWORD = 22101, BOW = 22102;
constexpr int PROMOTION = 500019;
constexpr int BLESSED_LEVEL = 2;

int LevelOf(int unitID) {
    return TableUnitCard::Instance().GetData(unitID)->Level;
}

// The pieces that a run holds, worn and spare.
template <class Cards, class Spares>
int PiecesIn(const Cards& cards, const Spares& spares) {
    int pieces = static_cast<int>(spares.size());
    for (const auto& card : cards) {
        for (const auto piece : card.Equipments) pieces += static_cast<int>(piece) > 0;
    }
    return pieces;
}

// The server's copy of the chapter's run, as the device reads it.
struct ServerRun {
    std::vector<CardData> Cards;
    std::vector<int> Spares;
    std::vector<int> Blessings;
};

ServerRun ServerCopy(RunDriver& game) {
    ServerRun run;
    game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
        const game::DbWarData& stored = account.Runs[0].Value;
        for (const auto& card : stored.cardlst())
            run.Cards.push_back({.UnitID = static_cast<int>(card.unitid()),
                                 .Equipments = {card.equiplst().begin(), card.equiplst().end()}});
        run.Spares.assign(stored.equip().begin(), stored.equip().end());
        for (const auto& bless : stored.blesslst()) run.Blessings.push_back(static_cast<int>(bless.id()));
    });
    return run;
}

// A player who has read the offers for a while taps one, and the game is quit two frames later, while the upload of
// the run is still ahead of or just behind the choice's last part.
void ChooseAndQuit(RunDriver& game, std::string_view button) {
    game.Wait(1);
    game.Tap(button);
    game.Step(2);
    game.QuitAndContinue();
}

// A player with a run of the first chapter, online, at the home screen's tutorial's end.
void EnterOnline(RunDriver& game, const RunDriver::Setup& setup) {
    game.Enter(setup);
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    game.Wait(1);
}

TEST(WholeSteps, AMergeWithEquipmentAndAQuitRightAfterItKeepsEachPieceOnce) {
    RunDriver game;
    const CardData worn{.UnitID = SQUIRE, .Equipments = {SWORD, BOW}};
    EnterOnline(game, {.Level = 1, .Cards = {worn, worn, worn}});
    game.Tap(game.UnitCardAt(0));
    game.Wait(0.5f);
    game.Tap("UIPanelUnitDetail/Btn@Click");
    ChooseAndQuit(game, "UIPanelUnitUpgrade/Offer0/Btn@Click");

    ASSERT_EQ(game.Run().CardList().size(), 1) << "the merge is undone";
    EXPECT_EQ(LevelOf(game.Run().CardList()[0].UnitID), 2);
    EXPECT_EQ(PiecesIn(game.Run().CardList(), game.Run().EquipmentList()), 6);
    EXPECT_EQ(game.Run().EquipmentList().size(), 3) << "the pieces that found no slot are spare";
    const ServerRun server = ServerCopy(game);
    EXPECT_EQ(server.Cards.size(), 1);
    EXPECT_EQ(PiecesIn(server.Cards, server.Spares), 6) << "the server's copy differs";
}

TEST(WholeSteps, APromotionAndAQuitRightAfterItKeepsItsStrongerUnit) {
    RunDriver game;
    EnterOnline(game, {.Level = BLESSED_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    // The offers are kept with the run, so that a start shows these.
    BattleChapter::Instance().Blessing->Offers[0] = PROMOTION;
    BattleChapter::Instance().SavePick();
    game.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    ChooseAndQuit(game, "UIPanelBlessChoose/Offer0/Btn@Choose");

    EXPECT_FALSE(game.Find("UIPanelBlessChoose"));
    EXPECT_THAT(game.Run().BlessList(), ElementsAre(testing::Field(&BlessRecord::BlessID, PROMOTION)));
    ASSERT_EQ(game.Run().CardList().size(), 1);
    EXPECT_EQ(LevelOf(game.Run().CardList()[0].UnitID), 2) << "the blessing is spent without its effect";
    const ServerRun server = ServerCopy(game);
    EXPECT_THAT(server.Blessings, ElementsAre(PROMOTION));
    ASSERT_EQ(server.Cards.size(), 1);
    EXPECT_EQ(server.Cards[0].UnitID, game.Run().CardList()[0].UnitID);
}

// The first level of a new player: the merge that its hint asks for, and then the hint to place the new unit.
TEST(WholeSteps, TheFirstMergeAndAQuitRightAfterItKeepsTheMergeAndItsNextHint) {
    RunDriver game;
    game.WaitForBattle();
    game.Wait(1);
    game.Tap(game.UnitCardAt(0));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    game.WaitFor("UIPanelUnitUpgrade/Btn@Click");
    game.Wait(1);
    game.Tap("UIPanelUnitUpgrade/Btn@Click");
    game.Step(2);
    game.Restart();
    game.WaitForBattle();
    game.Wait(1);

    ASSERT_EQ(game.HandUnitIDs().size(), 1) << "the merge is undone";
    EXPECT_EQ(LevelOf(game.HandUnitIDs()[0]), 2);
    EXPECT_FALSE(game.Find("UIPanelHints/TapUnit"));
    EXPECT_TRUE(game.Find("UIPanelHints/PlaceMergedUnit")) << "the hint of the step still to do";
    EXPECT_EQ(ServerCopy(game).Cards.size(), 1);

    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Wait(0.5f);
    game.Restart();
    game.WaitForBattle();
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelHints/PlaceMergedUnit")) << "a hint whose step is done";
}

}  // namespace
}  // namespace threefold
