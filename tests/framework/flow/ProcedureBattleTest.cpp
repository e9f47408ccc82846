/*
 * Battles are decided by hand here: a test enters a level through a procedure, calls the callbacks
 * that the screens would call on a tap, and dictates the outcome through the battlefield's
 * DelOver. What follows is read from singletons that hold the run, the player's data and the
 * current procedure. The order of calls matters, because a level has to be up before its panel can
 * be used, and the fight is started before it is decided. Pauses between the calls let the game
 * run frames, so that delayed payments, dialogs and changes of scene can happen.
 */
#include "framework/flow/ProcedureBattle.h"

#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/AllTables.h"
#include "engine/canvas/Text.h"
#include "engine/storage/SaveFile.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/flow/ProcedureAwake.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureEndless.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/UIManager.h"
#include "net/transport/BQNetwork.h"
#include "schema/game.pb.h"
#include "standin/device/Device.h"
#include "support/GameDriver.h"
#include "support/driver/UnsyncedWrites.h"
#include "ui/battle/blessings/UIPanelBlessChoose.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/screen/UIPanelResult.h"

namespace threefold {
namespace {

using testing::ElementsAre;

constexpr int CHAPTER = 9001;
constexpr int SQUIRE = 110101;
constexpr const char* LOCAL_TEST = "GameSettings.IsLocalTest=true";

// Callers use the result without a check, so the panel must already be open at the call. It is
// looked up again each time, so no test holds a panel across a change of level.
template <class T>
Ref<T> Panel() {
    return UIManager::Instance().GetPanel<T>();
}

// Plays the procedures through the screens' callbacks, and decides the fights itself.
struct Battles : GameDriver {
    // The guide is off because it would take a new player into the tutorial chapter instead of
    // home, and the constructor waits for home.
    explicit Battles(const char* setting = "GameSettings.IsLocalTest=false")
        : GameDriver({"GuideSettings.EnableGuide=false", setting}) {
        WaitForHome();
    }

    static BattleData& Run() { return BattleData::Instance(); }

    // Army and level index are stored before the change of procedure, so that the new battle finds
    // them. The index counts from 0: in chapter 9001, index 0 is level 9001001 and index 9 is
    // level 9001010.
    template <class Procedure>
    void Enter(int levelIndex, std::vector<CardData> army = {{.IsInBattle = true, .Coord = {0, 0}, .UnitID = SQUIRE}}) {
        Run().SaveCards(std::move(army));
        Run().SetCurLevelIndex(levelIndex);
        ProcedureManager::Instance().ChangeProcedure<Procedure>(true);
        WaitForBattle();
    }
    // The chapter is started first, so the army and index that Enter writes afterwards are the
    // ones that stand.
    void EnterChapter(int levelIndex) {
        BattleChapter::Instance().StartChapter(CHAPTER, true);
        Enter<ProcedureChapter>(levelIndex);
    }
    // The short wait gives the start of the fight some frames before the outcome arrives. On a
    // defeat the result panel can be used as soon as this returns.
    void Fight(bool win) {
        Panel<UIPanelBattle>()->DelStart();
        Wait(0.2f);
        BattleField::Instance().DelOver(win);
    }
};

TEST(ProcedureChapter, AWinPaysAndItsRewardLeadsToTheNextLevel) {
    Battles game;
    game.EnterChapter(0);
    // Set before the start, since the doubled time scale is expected while the fight runs and has
    // to be back at 1 once the reward is offered.
    game.Run().SetIsSpeedUp(true);
    const int speedUps = PlayerData::Instance().SpeedUpCount();
    const DataLevel& level = *TableLevel::Instance().GetData(9001001);
    Panel<UIPanelBattle>()->DelStart();
    game.Wait(0.5f);
    EXPECT_EQ(Time::Scale(), 2);
    // Read after the start and before the outcome, so that the difference below is the win's
    // payment alone.
    const int coins = game.Run().Coin();
    // The outcome is given twice on purpose. The second one must change nothing: the coins grow by
    // level.Coin once and a single speed-up is used.
    BattleField::Instance().DelOver(true);
    BattleField::Instance().DelOver(true);
    game.WaitFor("UIPanelUnitChoose");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(game.Run().Coin(), coins + level.Coin);
    EXPECT_EQ(game.Run().Exp(), level.Exp);
    EXPECT_EQ(PlayerData::Instance().SpeedUpCount(), speedUps - 1);

    // The chosen unit joins the one card the run began with, which makes the two cards counted
    // below. Closing the popup is what leads on to the next level.
    Panel<UIPanelUnitChoose>()->DelChosen(110102);
    Panel<UIPanelUnitChoose>()->Close();
    game.WaitForBattle();
    EXPECT_EQ(game.Run().CurLevelIndex(), 1);
    EXPECT_EQ(game.Run().CardList().size(), 2u);
    // The note under a level's ID counts its entries. It is 1 on the first visit, and the revive
    // test below finds 2 after a replay.
    EXPECT_EQ(PlayerData::Instance().GetNote(9001002), 1);
}

TEST(ProcedureChapter, AReviveReplaysWithABlessingAndARefusalEndsTheRun) {
    Battles game;
    game.EnterChapter(0);
    game.Fight(false);
    Panel<UIPanelResult>()->DelRevive();
    game.WaitForBattle();
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    // The mark of a revive is already used up when the replayed level is up, so it cannot offer a
    // blessing for a later level.
    EXPECT_FALSE(game.Run().JustRevive());
    Panel<UIPanelBlessChoose>()->DelChooseBless(500001);
    EXPECT_TRUE(game.Run().HasBless(500001));
    EXPECT_EQ(PlayerData::Instance().GetNote(9001001), 2);

    game.Fight(false);
    Panel<UIPanelResult>()->DelRejectRevive();
    // The run ends by itself within two seconds of the refusal, while the result panel is still
    // open. Going home is a separate step.
    EXPECT_TRUE(game.WaitUntil([] { return BattleChapter::Instance().CurChapterID == 0; }, 2));
    Panel<UIPanelResult>()->DelBackHome();
    game.WaitForHome();
}

TEST(ProcedureChapter, AShopAnsweredAtOnceKeepsToItsOwnLevel) {
    Battles game(LOCAL_TEST);
    // Both levels get type 4, but only the second level of the chapter grants a blessing.
    TableLevel::Instance().Merge("LevelID,LevelType,HasBless\n9001002,4,true\n9001010,4,false");
    game.EnterChapter(1);
    // Entering index 1 ends at index 2, because the shop is passed without a fight. The blessing
    // must still be booked under 1, the level that gave it, and not under the level the run has
    // reached by then.
    EXPECT_EQ(game.Run().CurLevelIndex(), 2);
    EXPECT_THAT(game.Run().BlessedLevels(), ElementsAre(1));

    // Index 9 is level 9001010. Passing it closes the chapter, so the result appears instead of a
    // further level.
    game.EnterChapter(9);
    EXPECT_TRUE(PlayerData::Instance().IsChapterUnlocked(CHAPTER));
    EXPECT_TRUE(game.Find("UIPanelResult"));
}

TEST(ProcedureChapter, TakesTheServersLevelOverItsOwnAndPaysNothing) {
    Battles game;
    // The server's answer is pushed before the win, so the client hears of another level while its
    // own fight still runs. The two seconds leave time for a payment that must not come, which is
    // why the experience is still 0.
    const auto winButHear = [&](int chapter, int level) {
        game.EnterChapter(0);
        Panel<UIPanelBattle>()->DelStart();
        game.Wait(0.2f);
        game::S2CWarSetMapLvl answer;
        answer.set_chapter(chapter);
        answer.set_level(level);
        game.Server().Push(answer);
        BattleField::Instance().DelOver(true);
        game.Wait(2);
        EXPECT_EQ(game.Run().Exp(), 0);
        game.Tap("UIPanelConfirm/Btn@Yes");
        game.Wait(0.3f);
    };
    // The win alone would have led to index 1. The server's index 2 is followed instead, and that
    // is level 9001003.
    winButHear(CHAPTER, 2);
    game.WaitForBattle();
    EXPECT_EQ(PlayerData::Instance().GetNote(9001003), 1);

    // Chapter 0 means that no run is under way, so confirming leads home.
    winButHear(0, 0);
    game.WaitForHome();
}

TEST(ProcedureChapter, AWinWithoutAConnectionIsPaidOnceAfterTheRetry) {
    Battles game;
    game.EnterChapter(0);
    Panel<UIPanelBattle>()->DelStart();
    game.Wait(0.2f);
    const int coins = game.Run().Coin();
    game.Server().CutConnections();
    // A few frames let the client notice the cut before the win is decided.
    game.Step(3);
    BattleField::Instance().DelOver(true);
    game.Tap("UIPanelConfirm/Btn@Yes");
    game.WaitFor("UIPanelUnitChoose");
    // The level has moved on by exactly one and the coins by one payment, so the attempt that
    // failed has left nothing behind that the retry would add to.
    EXPECT_EQ(game.Run().CurLevelIndex(), 1);
    EXPECT_EQ(game.Run().Coin(), coins + TableLevel::Instance().GetData(9001001)->Coin);
}

TEST(ProcedureBattle, ReportsALevelOnceForEachUnitOnTheGrid) {
    std::vector<standin::ServiceCall> calls;
    // Declared before the game and so destroyed after it, because the handler below refers to this
    // list while the game shuts down.
    Battles game(LOCAL_TEST);
    Singleton<standin::Device>().OnCall += [&](const standin::ServiceCall& call) { calls.push_back(call); };
    // Gathers one value per matching call, in the order of the calls. The checks below therefore
    // cover how often an event was reported as well as what it said.
    const auto told = [&](std::string_view event, const char* key) {
        std::vector<SDKValue> values;
        for (const auto& call : calls)
            if (call.Service == "user" && call.Name == event) values.push_back(call.Params.ValueOr(key));
        return values;
    };
    BattleChapter::Instance().StartChapter(CHAPTER, true);
    // The middle card is not in battle, so two units count. Level_Start names SQUIRE and SQUIRE +
    // 1, and Level_Fail comes twice, each time with 2 as the number of units. Index 1 is reported
    // as stage 2.
    game.Enter<ProcedureChapter>(1, {{.IsInBattle = true, .Coord = {0, 0}, .UnitID = SQUIRE},
                                     {.UnitID = SQUIRE + 2},
                                     {.IsInBattle = true, .Coord = {1, 0}, .UnitID = SQUIRE + 1}});
    game.Fight(false);
    EXPECT_THAT(told("Level_Enter", "Stage_Num"), ElementsAre(SDKValue(2)));
    EXPECT_THAT(told("Level_Enter", "Game_Times"), ElementsAre(SDKValue(1)));
    EXPECT_THAT(told("Level_Start", "Unit_ID"), ElementsAre(SDKValue(SQUIRE), SDKValue(SQUIRE + 1)));
    EXPECT_THAT(told("Level_Fail", "Unit_Num"), ElementsAre(SDKValue(2), SDKValue(2)));
}

TEST(ProcedureBattle, RaisesAllDamageAfterTheTimeOutUntilTheEnd) {
    Battles game(LOCAL_TEST);
    game.EnterChapter(0);
    // Reads the last unit on the map afresh at each call, so the three readings can be compared.
    const auto addition = [] {
        return BattleField::Instance().Map()->GetAllUnits().back()->UnitAttr()[AttrName::DamageAddition];
    };
    const int before = addition();
    Panel<UIPanelBattle>()->DelStart();
    Panel<UIPanelBattle>()->DelTimeOut();
    game.Wait(2.1f);
    EXPECT_EQ(addition(), before + 240);
    BattleField::Instance().DelOver(false);
    // Time goes on after the outcome, but the bonus must stay at 240: the raising ends with the
    // fight.
    game.Wait(1.1f);
    EXPECT_EQ(addition(), before + 240);
}

TEST(ProcedureBattle, AsksBeforeLeavingAFightButNotThePlacing) {
    Battles game(LOCAL_TEST);
    game.EnterChapter(0);
    Panel<UIPanelBattle>()->DelHome();
    game.WaitForHome();

    game.EnterChapter(0);
    Panel<UIPanelBattle>()->DelStart();
    Panel<UIPanelBattle>()->DelHome();
    // Once the fight has started, leaving only opens a question, and the procedure stays until Yes
    // is tapped. During the placing above, the same callback went home at once.
    EXPECT_TRUE(ProcedureManager::Instance().IsCurrent<ProcedureChapter>());
    game.Tap("UIPanelConfirm/Btn@Yes");
    game.WaitForHome();
}

// While the save file refuses writes the player is told so once, the question before leaving a fight says nothing of a
// saved run, and the game writes what was refused again by itself, and says so, once the disk takes writes.
TEST(ProcedureBattle, TellsOnceThatNothingIsSavedAndSavesAgainWhenTheDiskTakesWrites) {
    // Created before the game and destroyed after it, so it covers the save file's whole use.
    // Writes are refused only while isFull is set, which lets the start save normally.
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    Battles game(LOCAL_TEST);
    game.EnterChapter(0);
    const auto shows = [&](std::string_view panel, std::string_view key) {
        const Ref<Node> node = game.Find(panel);
        return node && std::ranges::any_of(node->GetComponentsInChildren<Text>(), [&](const auto& text) {
                   return text->GetText() == BQUtils::GetLangTxt(key);
               });
    };
    // Reads the file through a database of its own and compares it with what the running game
    // holds. The two agree only when the latest change has reached the disk.
    const auto isOnDisk = [&] {
        return Database(game.App().DataFolder() / "save.db").Get("BattleChapter") ==
               SaveFile::Instance().LoadText("BattleChapter");
    };
    isFull = true;
    AllowError("save.db could not be written");
    // Any change of the run will do; it gives the game something to write, and with it the first
    // refusal.
    game.Run().SetCoin(game.Run().Coin() + 7);
    game.Step();
    EXPECT_TRUE(shows("UIPanelConfirm", "Save_Refused"));
    game.Tap("UIPanelConfirm/Btn@Yes");
    // Three retry intervals pass with the disk still full. The retries fail as well, but the
    // dialog must not come back.
    game.Wait(3 * SaveWatch::RETRY_SECONDS);
    EXPECT_FALSE(game.Find("UIPanelConfirm")) << "told once";
    EXPECT_FALSE(isOnDisk());

    Panel<UIPanelBattle>()->DelStart();
    Panel<UIPanelBattle>()->DelHome();
    EXPECT_TRUE(shows("UIPanelConfirm", "Game_ExitBattleTipUnsaved"));
    game.Tap("UIPanelConfirm/Btn@No");
    isFull = false;
    // Slightly more than one interval, so one retry is sure to fall after the disk has room again.
    game.Wait(SaveWatch::RETRY_SECONDS + 0.1f);
    EXPECT_TRUE(shows("UIPanelTips", "Save_Resumed"));
    EXPECT_TRUE(isOnDisk());
    Panel<UIPanelBattle>()->DelHome();
    EXPECT_TRUE(shows("UIPanelConfirm", "Game_ExitBattleTip"));
}

TEST(ProcedureBattle, ARewardPopupThatALoadClosesDoesNotEnterTheNextLevel) {
    Battles game(LOCAL_TEST);
    game.EnterChapter(0);
    game.Fight(true);
    game.WaitFor("UIPanelUnitChoose");
    // The change of procedure closes the popup. In the first test closing it entered the next
    // level; here that must not happen, or the game would not arrive home.
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>(true);
    game.WaitForHome();
}

TEST(ProcedureEndless, MovesOnWithEachWinAndEndsWithARefusedRevive) {
    Battles game(LOCAL_TEST);
    BattleEndless::Instance().StartEndless(true);
    game.Enter<ProcedureEndless>(0);
    game.Fight(true);
    // The index advances and the beaten level's monsters are dropped with the win itself, before
    // the reward has been answered.
    EXPECT_EQ(game.Run().CurLevelIndex(), 1);
    EXPECT_TRUE(BattleEndless::Instance().Monsters().empty());
    game.WaitFor("UIPanelUnitChoose");
    Panel<UIPanelUnitChoose>()->Close();
    game.WaitForBattle();

    game.Fight(false);
    Panel<UIPanelResult>()->DelRejectRevive();
    EXPECT_EQ(BattleEndless::Instance().CurChapterID, 0);
}

TEST(ProcedureAwake, StoresItsResultAndLeavesAClosedConnectionClosed) {
    Battles game;
    const DataEquipmentAwake& row = *TableEquipmentAwake::Instance()[0];
    // The awakening is chosen before the procedure begins, which then places the row's monsters:
    // one taken cell on the opponent's side for each.
    BattleAwake::Instance().StartAwake(row.EquipmentID, row.AwakeID);
    ProcedureManager::Instance().ChangeProcedure<ProcedureAwake>();
    game.WaitForBattle();
    EXPECT_EQ(BattleField::Instance().Map()->GetTakenCells(BattleCamp::Opponent).size(), row.LevelMonsters.size());

    BQNetwork::Instance().ShutDown();
    // Six seconds would be time for a reconnect. The connection was shut down deliberately and has
    // to stay so, and the win must still lead home and be kept.
    game.Wait(6);
    EXPECT_TRUE(BQNetwork::Instance().IsShutDown());
    BattleField::Instance().DelOver(true);
    EXPECT_TRUE(game.WaitUntil([] { return ProcedureManager::Instance().IsCurrent<ProcedureMain>(); }, 1.1f));
    EXPECT_TRUE(BattleAwake::Instance().IsBattleWin());
}

}  // namespace
}  // namespace threefold
