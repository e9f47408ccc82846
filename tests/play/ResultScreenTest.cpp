#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "engine/core/Format.h"
#include "framework/helpers/BQUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Account.h"
#include "support/OlderStore.h"
#include "support/RunDriver.h"
#include "support/ServerRuns.h"
#include "support/driver/LogWatch.h"

namespace threefold {
namespace {

constexpr int CHAPTER = PlayerData::FIRST_CHAPTER_ID, SQUIRE = 110101, LOST_LEVEL = 3, DIAMONDS = 101;

const DataChapter& Chapter() {
    return *TableChapter::Instance().GetData(CHAPTER);
}

// The device's chapter run, and the result on show, as a save of the version before runs were numbered held them:
// no run numbers, nothing owed.
void SaveAsBeforeRunsWereNumbered() {
    BattleChapter& run = BattleChapter::Instance();
    run.KnownRun = run.RunNumber = 0;
    run.Owed.clear();
    run.KnowsRunNumbers = false;
    run.SavePick();
    if (std::optional<ShownResult> shown = PlayerData::Instance().ResultOnShow()) {
        shown->Run = 0;
        PlayerData::Instance().SetResultOnShow(shown);
    }
}

// Updates the game and the server from the version before runs were numbered: both start again on what it kept.
// `meanwhile` runs on the updated server before the game's first login, as another device's play would.
void UpdateFromBeforeRunsWereNumbered(RunDriver& game,
                                      const std::function<void(standin::Account&)>& meanwhile = nullptr) {
    const std::string account = game.AccountName();
    SaveAsBeforeRunsWereNumbered();
    game.Restart(
        [&](const std::filesystem::path& folder) { StoreAsBeforeRunsWereNumbered(folder / "server.db", account); });
    if (meanwhile) game.Server().WithAccount(account, meanwhile);
    game.WaitForHome();
    game.Wait(1);
}

// Another device, updated, has begun a run of its own at that level, and its reports name it.
void BeginAnotherDevicesRun(standin::Account& account, int level) {
    standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
    record.Open(RunPay::LevelIDOf(CHAPTER, level));
    record.IsNamed = true;
    account.Runs[static_cast<int>(RunKind::Chapter)]->set_chapter(CHAPTER);
    account.Runs[static_cast<int>(RunKind::Chapter)]->set_level(level);
}

struct Ending {
    const char* Name;
    bool IsWin;
};

// The result screen at the end of a run, with its reward paid and its doubling offered, as a quit finds it.
class ResultOnShow : public testing::TestWithParam<Ending> {
protected:
    // The first clear of the chapter, or a defeat given up. When the answer to its report is lost, it ends as soon as
    // the server has paid, before the connection comes back; without the answer to its level's start, the device
    // never hears the run's number from it.
    void EndTheRun(bool losesTheAnswer = false, bool losesTheStartsAnswer = false) {
        const int level = GetParam().IsWin ? Chapter().LevelCount - 1 : LOST_LEVEL;
        game.Enter({.Level = level, .Cards = {{.UnitID = SQUIRE}}});
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        before = Diamonds();
        game.Wait(0.5f);
        if (game.Find("UIPanelBlessChoose")) {
            game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
            ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelBlessChoose"); }));
        }
        game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        if (losesTheStartsAnswer) game.Server().DropAnswersTo(MsgID::C2SWarFight);
        game.Tap("Btn@Start");
        game.Wait(0.2f);
        if (losesTheAnswer && GetParam().IsWin) game.Server().LoseAnswerTo(MsgID::C2SWarSetMapLvl);
        BattleField::Instance().DelOver(GetParam().IsWin);
        if (!GetParam().IsWin) {
            game.WaitFor("UIPanelResult/Btn@Revive");
            game.Wait(2);
            if (losesTheAnswer) game.Server().LoseAnswerTo(MsgID::C2SWarSetMapLvl);
            game.Tap("UIPanelResult/Btn@No");
        }
        if (losesTheAnswer) {
            ASSERT_TRUE(game.WaitUntil([&] { return Diamonds().second == Paid(1).second; }));
            return;
        }
        game.WaitFor("UIPanelResult/Btn@Double");
        game.Wait(1);
    }

    int Reward() const {
        return GetParam().IsWin ? 2 * Chapter().LevelCount * Chapter().VictoryGem : LOST_LEVEL * Chapter().FailGem;
    }

    std::string RewardText() const {
        return game.TextAt(GetParam().IsWin ? "UIPanelResult/Txt@FirstPassReward" : "UIPanelResult/Txt@NormalReward");
    }

    // On the device and on the server.
    std::pair<int, int> Diamonds() {
        int server = 0;
        game.Server().WithAccount(
            game.AccountName(), [&](standin::Account& account) { server = static_cast<int>(account.Profile->gold()); });
        return {PlayerData::Instance().Diamond(), server};
    }

    std::pair<int, int> Paid(int times) const {
        return {before.first + times * Reward(), before.second + times * Reward()};
    }

    void LeaveTheOtherDevicesRun(bool losesTheStartsAnswer);

    void RestartHome() {
        game.Restart();
        game.WaitForHome();
        game.Wait(1);
    }

    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
    std::pair<int, int> before;
};

TEST_P(ResultOnShow, ComesBackAfterAKillWithItsDoublingAndPaysItOnce) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun());
    const std::string shown = RewardText();
    EXPECT_EQ(shown, Format("+{0}", Reward()));
    EXPECT_EQ(Diamonds(), Paid(1));

    RestartHome();
    game.Screenshot("ResultAfterKill");
    ASSERT_TRUE(game.Find("UIPanelResult/Btn@Double")) << "the doubling is still offered";
    EXPECT_EQ(RewardText(), shown);
    EXPECT_EQ(RunDriver::Run().CurChapterID(), 0) << "the run stays ended";
    EXPECT_EQ(Diamonds(), Paid(1)) << "the reward is not paid again";

    game.Tap("UIPanelResult/Btn@Double");
    game.WatchVideo();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    EXPECT_EQ(Diamonds(), Paid(2));
    RestartHome();
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_EQ(Diamonds(), Paid(2));
}

// The server has paid, and the game is stopped before the answer comes: the next start shows the result as paid,
// with its doubling, and neither plays its level again nor offers the defeat's revive or give-up.
TEST_P(ResultOnShow, ASettlementWhoseAnswerWasLostComesBackPaidAndIsNotOfferedAgain) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun(true));
    RestartHome();
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Double"); }))
        << "the result is not shown as paid";
    game.Wait(1);
    game.Screenshot("SettledResultAfterAStop");
    EXPECT_EQ(RewardText(), Format("+{0}", Reward()));
    EXPECT_EQ(RunDriver::Run().CurChapterID(), 0) << "the run that the server ended stands";
    EXPECT_EQ(Diamonds(), Paid(1));
    game.Tap("UIPanelResult/Btn@Double");
    game.WatchVideo();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    EXPECT_EQ(Diamonds(), Paid(2));
    RestartHome();
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_EQ(Diamonds(), Paid(2));
}

// As above, but the login's ask of the kept result goes unanswered until the bound ends its connection, so the home
// screen asks for the same result while that is out. The answer to the login's ask pays it, and the screen shows it
// paid with no wait left over it, so that the player can go home. Before, the waiting panel stayed over it for good.
TEST_P(ResultOnShow, ASettlementAskedAgainAtHomeWhileTheLoginsAskIsOutLeavesNoWait) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun(true));
    game.Restart();
    game.Server().DropAnswersTo(MsgID::C2SWarSetMapLvl);
    game.WaitForHome();
    game.Wait(2);
    ASSERT_TRUE(game.Find("UIPanelWaiting")) << "the home screen's ask went out before the login's was answered";
    ASSERT_FALSE(game.Find("UIPanelResult"));
    game.Server().DropAnswersTo(0);
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Double"); }, BQNetwork::ANSWER_BOUND + 10))
        << "the result is not shown as paid";
    game.Wait(2);
    EXPECT_FALSE(game.Find("UIPanelWaiting")) << "the wait stays over the paid result";
    EXPECT_EQ(Diamonds(), Paid(1));
    game.Tap("UIPanelResult/Btn@Get");
    EXPECT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult") && !game.Find("UIPanelWaiting"); }, 5))
        << "there is no way home";
    EXPECT_EQ(Diamonds(), Paid(1));
}

// The server holds less to double than the screen shows (as after another settlement of the level by an older
// client): the device books what the double's answer paid, not its own figure.
TEST_P(ResultOnShow, ADoubleIsBookedAsTheServerPaidIt) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun());
    constexpr int HELD = 50;
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        account.RunRecords[static_cast<int>(RunKind::Chapter)].Settled.ToDouble = {DIAMONDS, HELD};
    });
    game.Tap("UIPanelResult/Btn@Double");
    game.WatchVideo();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(1);
    EXPECT_EQ(Diamonds(), std::pair(Paid(1).first + HELD, Paid(1).second + HELD));
}

// The device never heard the answer to its level's start, and another device has settled a run of its own at the
// same level since: the double names the run that the server settled for this device, and doubles that one, not the
// other.
TEST_P(ResultOnShow, ADoubleNamesItsRunThoughItsStartsAnswerWasLost) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun(false, true));
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        record.Open(record.Settled.LevelID);
        record.Settle({.LevelID = record.Settled.LevelID, .IsWin = record.Settled.IsWin, .Paid = {DIAMONDS, 30}},
                      {.Run = record.Number});
    });
    game.Tap("UIPanelResult/Btn@Double");
    game.WatchVideo();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(1);
    EXPECT_EQ(Diamonds(), Paid(2)) << "the other device's settlement is doubled";
}

// Killed as the advert grants the video, with the claim sent and its answer not yet back.
TEST_P(ResultOnShow, ADoublingWatchedBeforeAKillIsPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun());
    game.Tap("UIPanelResult/Btn@Double");
    game.WaitFor("TestAdvert/Btn@Continue");
    game.Step();
    ASSERT_TRUE(PlayerData::Instance().ResultOnShow());
    EXPECT_TRUE(PlayerData::Instance().ResultOnShow()->IsDoubleDue);
    for (int start = 0; start < 2; ++start) {
        RestartHome();
        EXPECT_FALSE(game.Find("UIPanelResult")) << "the doubling is settled without another video";
        EXPECT_FALSE(game.Find("TestAdvert"));
        EXPECT_EQ(Diamonds(), Paid(2));
    }
}

TEST_P(ResultOnShow, IsCollectedOnceAfterAKill) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun());
    RestartHome();
    game.Tap("UIPanelResult/Btn@Get");
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(1);
    EXPECT_TRUE(game.Find("UIPanelMain"));
    RestartHome();
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_EQ(Diamonds(), Paid(1));
}

// A quit that came after the reward, before the run was cleared, leaves the run ended all the same.
TEST_P(ResultOnShow, EndsARunThatAKillLeftStanding) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun());
    const int level = PlayerData::Instance().ResultOnShow()->LevelIdx;
    BattleChapter::Instance().CurChapterID = CHAPTER;
    BattleChapter::Instance().CurLevelIndex = level;
    BattleChapter::Instance().SavePick();
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_chapter(CHAPTER);
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_level(level);
    });
    RestartHome();
    EXPECT_TRUE(game.Find("UIPanelResult/Btn@Double"));
    EXPECT_EQ(std::pair(BattleChapter::Instance().CurChapterID, RunDriver::Run().CurChapterID()), std::pair(0, 0));
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        EXPECT_EQ(account.Runs[static_cast<int>(RunKind::Chapter)]->chapter(), 0) << "the ended run is uploaded";
    });
    EXPECT_EQ(Diamonds(), Paid(1));
}

// Before the next start another device of the account has started a run of its own at the same level, which the
// server has opened: that run is not the one that the result ended, and stays, on the device and on the server. So
// it does when the device never heard the answer to its level's start: the settlement names its run.
TEST_P(ResultOnShow, LeavesARunThatAnotherDeviceStartedAtItsLevel) {
    LeaveTheOtherDevicesRun(false);
}

TEST_P(ResultOnShow, LeavesARunThatAnotherDeviceStartedAtItsLevelThoughItsStartsAnswerWasLost) {
    LeaveTheOtherDevicesRun(true);
}

void ResultOnShow::LeaveTheOtherDevicesRun(bool losesTheStartsAnswer) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun(false, losesTheStartsAnswer));
    const int level = PlayerData::Instance().ResultOnShow()->LevelIdx;
    int opened = 0;
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        record.Open(RunPay::LevelIDOf(CHAPTER, level));
        opened = record.Number;
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_chapter(CHAPTER);
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_level(level);
    });
    ASSERT_NE(opened, PlayerData::Instance().ResultOnShow()->Run);
    RestartHome();
    EXPECT_TRUE(game.Find("UIPanelResult/Btn@Double"));
    game.Tap("UIPanelResult/Btn@Get");
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(1);
    EXPECT_EQ(std::pair(BattleChapter::Instance().CurChapterID, BattleChapter::Instance().CurLevelIndex),
              std::pair(CHAPTER, level))
        << "the other device's run is ended here";
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        const standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        EXPECT_TRUE(record.IsOpen && record.Number == opened);
        EXPECT_EQ(account.Runs[static_cast<int>(RunKind::Chapter)]->chapter(), static_cast<unsigned>(CHAPTER))
            << "an ended run is uploaded over the other device's";
    });
    EXPECT_EQ(Diamonds(), Paid(1));
}

// As above, with the answer to the result's report lost: the next start asks for the result that the server paid.
TEST_P(ResultOnShow, ASettlementWhoseAnswerWasLostComesBackBesideAnotherDevicesRunAtItsLevel) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun(true));
    const int level = GetParam().IsWin ? Chapter().LevelCount - 1 : LOST_LEVEL;
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        account.RunRecords[static_cast<int>(RunKind::Chapter)].Open(RunPay::LevelIDOf(CHAPTER, level));
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_chapter(CHAPTER);
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_level(level);
    });
    RestartHome();
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Double"); }))
        << "the result is not shown as paid";
    EXPECT_EQ(Diamonds(), Paid(1));
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, CHAPTER) << "the other device's run is ended here";
}

// The server's run stands at another level, as one that another device has moved on: the server settles nothing, the
// device books nothing, and takes the server's run.
TEST_P(ResultOnShow, ThatTheServerRefusesIsNotBookedAndLeavesItsRun) {
    const int level = GetParam().IsWin ? Chapter().LevelCount - 1 : LOST_LEVEL;
    const auto moveOn = [&] {
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            account.RunRecords[static_cast<int>(RunKind::Chapter)].LevelID = CHAPTER * 1000 + 2;
            account.Runs[static_cast<int>(RunKind::Chapter)]->set_level(1);
        });
    };
    game.Enter({.Level = level, .Cards = {{.UnitID = SQUIRE}}});
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    game.Wait(0.5f);
    if (game.Find("UIPanelBlessChoose")) {
        game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelBlessChoose"); }));
    }
    before = Diamonds();
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    if (GetParam().IsWin) moveOn();
    BattleField::Instance().DelOver(GetParam().IsWin);
    if (!GetParam().IsWin) {
        game.WaitFor("UIPanelResult/Btn@Revive");
        game.Wait(2);
        moveOn();
        game.Tap("UIPanelResult/Btn@No");
    }
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelConfirm/Btn@Yes"); })) << "no way on";
    game.Wait(0.5f);
    game.Screenshot("RefusedResult");
    EXPECT_EQ(Diamonds(), before);
    game.Tap("UIPanelConfirm/Btn@Yes");
    game.WaitForBattle();
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(RunDriver::Run().CurLevelIndex(), 1) << "the device goes on with the server's run";
    EXPECT_FALSE(PlayerData::Instance().ResultOnShow());
}

// The answer to the report was lost before an update from the version before runs were numbered, and another device
// has begun a run of its own at the level since: the result comes back as paid, with its double, and the other
// device's run stands. Before: the defeat was dropped without a word, its double never offered (1,240 where 1,480 is
// due); the win settled the other device's run as its own.
TEST_P(ResultOnShow, ASettlementWhoseAnswerWasLostBeforeAnUpdateComesBackPaidBesideAnotherDevicesRun) {
    ASSERT_NO_FATAL_FAILURE(EndTheRun(true));
    const int level = PlayerData::Instance().ResultOnShow()->LevelIdx;
    int opened = 0;
    UpdateFromBeforeRunsWereNumbered(game, [&](standin::Account& account) {
        BeginAnotherDevicesRun(account, level);
        opened = account.RunRecords[static_cast<int>(RunKind::Chapter)].Number;
    });
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Double"); }))
        << "the result is not shown as paid";
    // What the older store kept tells no first pass: the screen shows what was paid as it is.
    EXPECT_EQ(game.TextAt("UIPanelResult/Txt@NormalReward"), Format("+{0}", Reward()));
    EXPECT_EQ(Diamonds(), Paid(1));
    game.Tap("UIPanelResult/Btn@Double");
    game.WatchVideo();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(1);
    EXPECT_EQ(Diamonds(), Paid(2));
    EXPECT_EQ(std::pair(BattleChapter::Instance().CurChapterID, BattleChapter::Instance().CurLevelIndex),
              std::pair(CHAPTER, level));
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        const standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        EXPECT_TRUE(record.IsOpen && record.Number == opened) << "the other device's run is settled";
    });
}

INSTANTIATE_TEST_SUITE_P(, ResultOnShow, testing::Values(Ending{"Victory", true}, Ending{"GivenUpDefeat", false}),
                         [](const auto& test) { return test.param.Name; });

// Another device has moved the account's run back to an earlier level, or ended it: the server refuses the start of
// the level where this device stands, and the fight goes no further. The device takes the server's copy and says so:
// it goes on where that copy stands, or, where the server holds no run, the chapter begins anew.
TEST(RefusedStart, LeadsToTheServersRunOrEndsTheRun) {
    RunDriver game;
    game.Enter({.Level = LOST_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    const auto refused = [&](const std::function<void(standin::Account&)>& elsewhere) {
        game.Wait(0.5f);
        if (game.Find("UIPanelBlessChoose")) {
            game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
            ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelBlessChoose"); }));
        }
        if (!game.UnitAt({2, 2})) game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        game.Server().WithAccount(game.AccountName(), elsewhere);
        game.Tap("Btn@Start");
        ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelConfirm/Btn@Yes"); }, 3)) << "the fight goes on";
        EXPECT_EQ(game.TextAt("UIPanelConfirm/Txt@Title"), BQUtils::GetLangTxt("Game_LevelException"));
        BattleField::Instance().DelOver(true);
        game.Wait(0.5f);
        game.Tap("UIPanelConfirm/Btn@Yes");
    };
    refused([](standin::Account& account) { PlaceServerRun(account, RunKind::Chapter, 1); });
    game.WaitForBattle();
    EXPECT_EQ(RunDriver::Run().CurLevelIndex(), 1);
    refused([](standin::Account& account) {
        account.RunRecords[static_cast<int>(RunKind::Chapter)].IsOpen = false;
        account.Runs[static_cast<int>(RunKind::Chapter)] = {};
    });
    game.WaitForHome();
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 0);
    EXPECT_FALSE(WasLogged("refused the report")) << "a win reported at a level whose start was refused";
}

// The start of the lost level never reached the server, and the game stopped on the defeat: the next start sends it,
// so that giving the defeat up pays it on both sides.
TEST(ResultOfAStart, ThatNeverReachedTheServerIsSentAgainAfterAStop) {
    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
    game.Enter({.Level = LOST_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    game.Wait(0.5f);
    const auto diamonds = [&] {
        int server = 0;
        game.Server().WithAccount(
            game.AccountName(), [&](standin::Account& account) { server = static_cast<int>(account.Profile->gold()); });
        return std::pair(PlayerData::Instance().Diamond(), server);
    };
    const auto before = diamonds();
    // The server's run stands at the level before.
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        record.Open(CHAPTER * 1000 + LOST_LEVEL);
        record.IsLevelWon = true;
    });
    ExpectError("a fault made on purpose");
    game.Server().FailHandlingOfEvery(MsgID::C2SWarFight);
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    BattleField::Instance().DelOver(false);
    game.WaitFor("UIPanelResult/Btn@Revive");
    game.Restart();
    game.WaitForHome();
    game.Tap("UIPanelChapter/Btn@Start");
    game.WaitFor("UIPanelResult/Btn@Revive");
    game.Wait(2);
    game.Tap("UIPanelResult/Btn@No");
    game.WaitFor("UIPanelResult/Btn@Double");
    const int paid = LOST_LEVEL * Chapter().FailGem;
    EXPECT_EQ(game.TextAt("UIPanelResult/Txt@NormalReward"), Format("+{0}", paid));
    EXPECT_EQ(diamonds(), std::pair(before.first + paid, before.second + paid));
}

// A defeat on show, neither revived nor given up, across an update from the version before runs were numbered: it
// comes back on the device's own run, which the server holds from then, and never on a run that another device has
// begun at its level since. Before: it was offered on the other device's run too, and giving it up settled that run.
TEST(DefeatOnShow, ComesBackAcrossAnUpdateOnlyOnItsOwnRun) {
    for (const bool hasOtherRun : {false, true}) {
        SCOPED_TRACE(hasOtherRun ? "another device's run" : "its own run");
        RunDriver game{{"DeviceSettings.AdSeconds=1"}};
        game.Enter({.Level = LOST_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.Wait(0.5f);
        game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        game.Tap("Btn@Start");
        game.Wait(0.2f);
        BattleField::Instance().DelOver(false);
        game.WaitFor("UIPanelResult/Btn@Revive");
        game.Wait(1);
        ASSERT_TRUE(BattleChapter::Instance().HoldsDefeat());
        int opened = 0;
        UpdateFromBeforeRunsWereNumbered(game, [&](standin::Account& account) {
            if (hasOtherRun) BeginAnotherDevicesRun(account, LOST_LEVEL);
            opened = account.RunRecords[static_cast<int>(RunKind::Chapter)].Number;
        });
        game.Tap("UIPanelChapter/Btn@Start");
        if (!hasOtherRun) {
            game.WaitFor("UIPanelResult/Btn@Revive");
            game.Wait(2);
            game.Tap("UIPanelResult/Btn@No");
            game.WaitFor("UIPanelResult/Btn@Double");
            EXPECT_EQ(game.TextAt("UIPanelResult/Txt@NormalReward"), Format("+{0}", LOST_LEVEL * Chapter().FailGem));
            continue;
        }
        game.WaitForBattle();
        game.Wait(1);
        EXPECT_FALSE(game.Find("UIPanelResult")) << "the defeat is offered on the other device's run";
        EXPECT_FALSE(BattleChapter::Instance().HoldsDefeat());
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            const standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
            EXPECT_TRUE(record.IsOpen && record.Number == opened);
        });
    }
}

// The chapter's last level won while the server heard neither its start nor its report (or only its start), and a stop
// before it is back: the next start sends what it did not hear, and the win is paid once and ends the run as a won run
// ends.
class ResultOfAStartLost : public testing::TestWithParam<std::uint32_t> {};

TEST_P(ResultOfAStartLost, AWinThatTheServerNeverHeardIsPaidOnceAfterAStop) {
    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
    game.Enter({.Level = Chapter().LevelCount - 1, .Cards = {{.UnitID = SQUIRE}}});
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    game.Wait(0.5f);
    if (game.Find("UIPanelBlessChoose")) {
        game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelBlessChoose"); }));
    }
    const auto diamonds = [&] {
        int server = 0;
        game.Server().WithAccount(
            game.AccountName(), [&](standin::Account& account) { server = static_cast<int>(account.Profile->gold()); });
        return std::pair(PlayerData::Instance().Diamond(), server);
    };
    const auto before = diamonds();
    // The report waits behind the start, or is itself lost: the handling ends each connection.
    ExpectError("a fault made on purpose");
    game.Server().FailHandlingOfEvery(GetParam());
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    BattleField::Instance().DelOver(true);
    game.Wait(1);
    ASSERT_TRUE(PlayerData::Instance().ResultOnShow() && PlayerData::Instance().ResultOnShow()->IsReported);
    game.Restart();
    game.WaitForHome();
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Double"); }))
        << "the win is dropped, and its level offered again";
    game.Wait(0.5f);
    if (GetParam() == MsgID::C2SWarFight) game.Screenshot("WinSentAfterAStop");
    const int paid = 2 * Chapter().LevelCount * Chapter().VictoryGem;
    EXPECT_EQ(game.TextAt("UIPanelResult/Txt@FirstPassReward"), Format("+{0}", paid));
    EXPECT_EQ(diamonds(), std::pair(before.first + paid, before.second + paid));
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 0) << "the won run stands";
    EXPECT_TRUE(PlayerData::Instance().IsChapterUnlocked(CHAPTER));
    game.Tap("UIPanelResult/Btn@Get");
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(2);
    if (GetParam() == MsgID::C2SWarFight) game.Screenshot("WinSentAfterAStopCollected");
    game.Restart();
    game.WaitForHome();
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_EQ(diamonds(), std::pair(before.first + paid, before.second + paid));
}

INSTANTIATE_TEST_SUITE_P(ResultOfAStart, ResultOfAStartLost,
                         testing::Values(MsgID::C2SWarFight, MsgID::C2SWarSetMapLvl), [](const auto& info) {
                             return info.param == MsgID::C2SWarFight ? "StartAndReport" : "Report";
                         });

}  // namespace
}  // namespace threefold
