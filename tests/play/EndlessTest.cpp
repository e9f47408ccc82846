#include <gmock/gmock.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "battle/bonus/BlessManager.h"
#include "battle/field/BattleField.h"
#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelManager.h"
#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "data/tables/RunPay.h"
#include "engine/canvas/Text.h"
#include "engine/core/Files.h"
#include "engine/storage/Database.h"
#include "framework/flow/ProcedureEndless.h"
#include "framework/helpers/BQUtils.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/protocol/PendingRequests.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Account.h"
#include "support/OlderSaves.h"
#include "support/OlderStore.h"
#include "support/RunDriver.h"
#include "support/ServerRuns.h"
#include "support/driver/LogWatch.h"
#include "ui/battle/blessings/BlessCells.h"
#include "ui/battle/cells/UnitAvatarItem.h"
#include "ui/battle/endless/UIPanelEndlessRankRewards.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

class Endless : public testing::Test, public RunDriver {
protected:
    using RunDriver::Run;

    Endless() { SkipToHome({.PassedChapters = 5}); }

    static PlayerData& Player() { return PlayerData::Instance(); }

    void OpenRanking() {
        Tap("Btn@Endless");
        WaitFor("UIPanelEndlessChallengeRank");
    }
    void RestartToRanking() {
        Restart();
        WaitForHome();
        OpenRanking();
    }
    void AskForNewRun(const std::string& button) {
        Tap("UIPanelEndlessChallengeRank/" + button);
        Tap("UIPanelConfirm/Btn@Yes");
        Tap("UIPanelHeroChoose/Btn@Choose");
    }
    void StartNewRun(const std::string& button = "Btn@Start") {
        AskForNewRun(button);
        WaitForBattle();
    }
    // The outcome is the test's to decide.
    void Fight(bool win) {
        StartFight();
        Wait(0.2f);
        BattleField::Instance().DelOver(win);
    }
    void StartFight() {
        if (Find("UIPanelBlessChoose")) Tap("UIPanelBlessChoose/Btn@Choose");
        Wait(0.5f);
        for (const std::string gift : {"UIPanelUnitObtain", "UIPanelEquipmentObtain"}) {
            if (!Find(gift)) continue;
            Wait(1);
            DoubleTap(Get(gift + "/Btn@OK"));
            ASSERT_TRUE(WaitUntil([&] { return !Find(gift); }));
        }
        if (!UnitAt({2, 2})) Drag(UnitCardAt(0), Cell({2, 2}));
        Tap("UIPanelBattle/Btn@Start");
    }
    void WinLevel() {
        Fight(true);
        Tap(WaitFor("UIPanelUnitChoose/Btn@Choose"));
        ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
        WaitForBattle();
    }
    // What the visible cells of that class show.
    template <class Cell>
    std::vector<int> Offers(std::string_view panel, int (Cell::*id)() const) const {
        std::vector<int> ids;
        for (const auto& cell : Get(panel)->GetComponentsInChildren<Cell>()) ids.push_back((*cell.*id)());
        return ids;
    }
    // Quits, starts again and continues the run from the ranking, until its screens have settled.
    void QuitAndContinue() {
        RestartToRanking();
        Tap("UIPanelEndlessChallengeRank/Btn@Continue");
        WaitForBattle();
        Wait(1);
    }
    int ServerDiamonds() {
        int gold = 0;
        Server().WithAccount(AccountName(), [&](standin::Account& account) { gold = account.Profile->gold(); });
        return gold;
    }
    std::uint32_t FreeEntriesOnTheServer() {
        std::uint32_t left = 0;
        Server().WithAccount(AccountName(),
                             [&](standin::Account& account) { left = account.Profile->cardchallenge(); });
        return left;
    }
    // From the ranking: the server takes the day's free entry, and the connection is cut in place of its answer.
    void TakeAnEntryWhoseAnswerIsLost() {
        OpenRanking();
        Server().LoseAnswerTo(MsgID::C2SChallengeSetLvl);
        AskForNewRun("Btn@Start");
        ASSERT_TRUE(WaitUntil([this] { return FreeEntriesOnTheServer() == 0; }));
    }
    void LeaveToRanking() {
        if (Find("UIPanelBlessChoose")) Tap("UIPanelBlessChoose/Btn@Choose");
        Wait(1);
        Tap("UIPanelBattle/Btn@Home");
        WaitForHome();
        OpenRanking();
    }
};

// A start of one run that the server carries out but never answers, while the connection stays up, holds back no step
// of another. With one slot for the starts of all runs, a chapter begun after an endless level left so had its start
// wait behind the endless one: its report was refused and the device booked the win all the same. An endless run
// begun after a chapter level left so had its start wait, and its win behind it: no pick came, and no panel.
class StartNeverAnswered : public Endless {
protected:
    standin::RunRecord ServerRun(RunKind kind) {
        standin::RunRecord run;
        Server().WithAccount(AccountName(),
                             [&](standin::Account& account) { run = account.RunRecords[static_cast<int>(kind)]; });
        return run;
    }
    // The level's start is carried out and never answered, while the connection stays up; sent again, it is answered.
    void FightALevelWhoseStartIsNeverAnswered() {
        Server().DropAnswersTo(MsgID::C2SWarFight);
        ASSERT_NO_FATAL_FAILURE(StartFight());
        Wait(0.5f);
        Server().DropAnswersTo(0);
    }
    // Once the start is answered, the give-up's end goes: its reward shows with nothing over it, paid as the server
    // paid.
    void ExpectTheGiveUpsRewardPaidOnce() {
        EXPECT_TRUE(
            WaitUntil([this] { return Find("UIPanelResult/Btn@Double") != nullptr; }, BQNetwork::ANSWER_BOUND + 10))
            << "no reward";
        Wait(1);
        EXPECT_FALSE(Find("UIPanelWaiting"));
        EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
        EXPECT_GT(Player().Diamond(), 0);
        EXPECT_EQ(Player().Diamond(), ServerDiamonds());
    }
    void LeaveAFightWhoseStartIsNeverAnswered() {
        ASSERT_NO_FATAL_FAILURE(FightALevelWhoseStartIsNeverAnswered());
        Tap("UIPanelBattle/Btn@Home");
        if (WaitUntil([this] { return Find("UIPanelConfirm/Btn@Yes") != nullptr; }, 1)) Tap("UIPanelConfirm/Btn@Yes");
        WaitForHome();
    }
    void BeginAChapter() {
        Tap("UIPanelChapter/Btn@Start");
        if (WaitUntil([this] { return Find("UIPanelHeroChoose/Btn@Choose") != nullptr; }, 1))
            Tap("UIPanelHeroChoose/Btn@Choose");
        WaitForBattle();
        Wait(0.5f);
        if (Find("UIPanelTreasureCheck")) Tap("UIPanelTreasureCheck/Btn@Close");
    }
    // The server's chapter run has the level won, and the device stands at the next with the same coins.
    void ExpectTheChapterWonOnBothSides(int levelIndex) {
        standin::RunRecord chapter;
        int serverCoins = -1;
        Server().WithAccount(AccountName(), [&](standin::Account& account) {
            chapter = account.RunRecords[static_cast<int>(RunKind::Chapter)];
            serverCoins = static_cast<int>(account.Coins[static_cast<int>(RunKind::Chapter)]);
        });
        EXPECT_TRUE(chapter.IsOpen);
        EXPECT_EQ(chapter.LevelID, RunPay::LevelIDOf(BattleChapter::Instance().CurChapterID, levelIndex));
        EXPECT_EQ(chapter.IsLevelWon, true);
        EXPECT_EQ(Run().CurLevelIndex(), levelIndex + 1);
        EXPECT_EQ(serverCoins, Run().Coin());
    }
};

TEST_F(StartNeverAnswered, OfAnEndlessLevelAChaptersWinCountsOnBothSides) {
    OpenRanking();
    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(LeaveAFightWhoseStartIsNeverAnswered());
    BeginAChapter();
    ASSERT_NO_FATAL_FAILURE(Fight(true));
    WaitFor("UIPanelUnitChoose/Btn@Choose");
    Wait(1);
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    ExpectTheChapterWonOnBothSides(0);
}

TEST_F(StartNeverAnswered, OfAChapterLevelAnEndlessWinOffersItsPick) {
    BeginAChapter();
    ASSERT_NO_FATAL_FAILURE(LeaveAFightWhoseStartIsNeverAnswered());
    OpenRanking();
    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(Fight(true));
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelUnitChoose/Btn@Choose") != nullptr; }, 10)) << "no pick";
    EXPECT_EQ(BattleEndless::Instance().CurLevelIndex, 1);
}

// A chapter level's start is carried out and never answered, while the connection stays up: the level's report goes
// behind it, but the next level's start waits for its answer, and that level's report for the start. The wait is
// bounded, as for every answer awaited: the waiting panel says that the game waits, and past the bound the connection
// ends as a lost one would, the login sends the start again, and the next start and report go in their order, each
// counted once on both sides. Before, the report waited with no panel and no pick until the next start of the game.
TEST_F(StartNeverAnswered, OfAChapterLevelTheNextLevelsReportGoesInItsOrderPastTheBound) {
    BeginAChapter();
    ASSERT_NO_FATAL_FAILURE(FightALevelWhoseStartIsNeverAnswered());
    BattleField::Instance().DelOver(true);
    Tap(WaitFor("UIPanelUnitChoose/Btn@Choose"));
    ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
    WaitForBattle();
    ASSERT_EQ(Run().CurLevelIndex(), 1);

    ASSERT_NO_FATAL_FAILURE(Fight(true));
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelWaiting") != nullptr; }, 3)) << "the wait says nothing";
    Wait(2);
    Screenshot("StartNeverAnsweredWaiting");
    EXPECT_TRUE(
        WaitUntil([this] { return Find("UIPanelUnitChoose/Btn@Choose") != nullptr; }, BQNetwork::ANSWER_BOUND + 10))
        << "no pick";
    Screenshot("StartNeverAnsweredPick");
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    ExpectTheChapterWonOnBothSides(1);

    // Through a restart too, the run stands where the server's does.
    Tap("UIPanelUnitChoose/Btn@Choose");
    Wait(1);
    Restart();
    WaitForHome();
    Tap("UIPanelChapter/Btn@Start");
    WaitForBattle();
    Wait(1);
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    EXPECT_EQ(Run().CurLevelIndex(), 2);
    int serverCoins = -1;
    Server().WithAccount(AccountName(), [&](standin::Account& account) {
        serverCoins = static_cast<int>(account.Coins[static_cast<int>(RunKind::Chapter)]);
    });
    EXPECT_EQ(serverCoins, Run().Coin());
}

// An endless level's start is carried out and never answered, while the connection stays up: its win waits behind
// it, and the player waits for the win as for one sent, under the waiting panel, until the bound ends the connection,
// the login sends the start again, and the win goes and offers its pick, counted once on both sides. Before, nothing
// covered the finished fight during the bound.
TEST_F(StartNeverAnswered, OfAnEndlessLevelItsOwnWinShowsTheWaitUntilItsPick) {
    OpenRanking();
    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(FightALevelWhoseStartIsNeverAnswered());
    BattleField::Instance().DelOver(true);
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelWaiting") != nullptr; }, 3)) << "the wait says nothing";
    Wait(2);
    Screenshot("StartNeverAnsweredEndlessWaiting");
    Wait(BQNetwork::ANSWER_BOUND - 8);
    EXPECT_TRUE(Find("UIPanelWaiting")) << "the panel went before the win";
    EXPECT_TRUE(
        WaitUntil([this] { return Find("UIPanelUnitChoose/Btn@Choose") != nullptr; }, BQNetwork::ANSWER_BOUND + 10))
        << "no pick";
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    EXPECT_EQ(BattleEndless::Instance().CurLevelIndex, 1);
    const standin::RunRecord endless = ServerRun(RunKind::Endless);
    EXPECT_TRUE(endless.IsOpen);
    EXPECT_EQ(endless.LevelsWon, 1);
}

// A chapter level's start that the server carries out but never answers, not even when each login sends it again
// past the bound: those logins get through, but the game does not go on cutting and logging in for ever. After as many
// connections as logins that fail are given, it asks whether to try again and connects no more meanwhile; the retry,
// once the server answers, sends the start again and what the run owes behind it, each counted once on both sides.
TEST_F(StartNeverAnswered, EvenWhenSentAgainEndsInTheRetryQuestionAndGoesOnOnceAnswered) {
    BeginAChapter();
    Server().DropAnswersTo(MsgID::C2SWarFight);
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Wait(0.5f);
    // The level's report goes behind its start, which is out.
    BattleField::Instance().DelOver(true);
    WaitFor("UIPanelUnitChoose/Btn@Choose");
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelConfirm/Btn@Yes") != nullptr; }, 5 * BQNetwork::ANSWER_BOUND))
        << "it cuts and logs in for ever";
    EXPECT_EQ(Get<Text>("UIPanelConfirm/Txt@Content")->GetText(), BQUtils::GetLangTxt("Net_SignInFailTip"));
    Wait(1);
    Screenshot("StartNeverAnsweredRetry");
    const long connections = TimesLogged("socket connected!!!");
    Wait(BQNetwork::ANSWER_BOUND);
    EXPECT_EQ(TimesLogged("socket connected!!!"), connections) << "it goes on connecting";
    EXPECT_TRUE(Find("UIPanelConfirm/Btn@Yes")) << "the question went away by itself";

    Server().DropAnswersTo(0);
    Tap("UIPanelConfirm/Btn@Yes");
    EXPECT_TRUE(WaitUntil([&] { return TimesLogged("socket connected!!!") > connections; }, 5));
    EXPECT_TRUE(WaitUntil([this] { return !Find("UIPanelConfirm") && !Find("UIPanelWaiting"); }, 10));
    Wait(2);
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    ExpectTheChapterWonOnBothSides(0);
}

// The other run whose level's start is out, carried out and never answered, when a chapter level's start goes.
enum class Beside { Endless, Trial };

// A level's start of another run, an endless run's or an awakening trial's, is carried out and never answered while the
// connection stays up; then a chapter level's start is carried out and its answer lost to a cut, and the login sends
// both starts again, side by side. The device keeps each mode's start under a key of its own, and the server tells a
// repeat by the same keys: the chapter's start is answered as its repeat, and the other, confirmed by the ping that
// followed its lost answer, is heard anew and taken by its run's record as the same start. Each level counts once: the
// chapter's first level won leaves the coins that it started with and its pay by the tables (150 here, for either run)
// on both sides, the endless run's end pays 15 diamonds on both, and the trial's win opens its slot once.
class StartsOfTwoRuns : public StartNeverAnswered, public testing::WithParamInterface<Beside> {
protected:
    static constexpr int SWORD = 22101;  // The first piece on the awakening page.
    static constexpr int SLOT = 1;
    static constexpr int SLOT_ID = SWORD * 100 + SLOT;
    // One level won and the next lost and given up.
    static constexpr int ENDLESS_PAID = 15;

    static EquipmentAwakeData Sword() { return EquipmentAwakeManager::Instance().EquipmentAwakeDic().ValueOr(SWORD); }

    void EnterTrial() {
        Tap("BottomTab3");
        Wait(0.6f);
        Tap("UIPanelEquipmentAwake/AwakeCard");
        Wait(0.5f);
        Tap(Format("AffixSlot[{0}]/Btn@Challenge", SLOT - 1));
        WatchVideo();
        WaitForBattle();
    }
    void LeaveToHome() {
        Tap("UIPanelBattle/Btn@Home");
        if (WaitUntil([this] { return Find("UIPanelConfirm/Btn@Yes") != nullptr; }, 1)) Tap("UIPanelConfirm/Btn@Yes");
        WaitForHome();
    }
    // The coins that the run holds once the level under way is won: what it started with, and the level's pay by its
    // table and the blessings, once.
    static int CoinsOnceWon() {
        return Run().Coin() + LevelManager::Instance().CurConfig().Coin +
               BlessManager::Instance().GetBlessVal(BlessType::GetCoin);
    }
    int ServerCoins(RunKind kind) {
        int coins = -1;
        Server().WithAccount(AccountName(), [&](standin::Account& account) {
            coins = static_cast<int>(account.Coins[static_cast<int>(kind)]);
        });
        return coins;
    }
    // The pick taken, and the next level's blessing chosen, whose gift comes up a moment later over the battle screen.
    void TakePickAndLeave() {
        Tap("UIPanelUnitChoose/Btn@Choose");
        Wait(1);
        if (Find("UIPanelBlessChoose")) Tap("UIPanelBlessChoose/Btn@Choose");
        WaitUntil([this] { return Find("UIPanelUnitObtain") || Find("UIPanelEquipmentObtain"); }, 3);
        for (const std::string gift : {"UIPanelUnitObtain", "UIPanelEquipmentObtain"}) {
            if (!Find(gift)) continue;
            Wait(1);
            DoubleTap(Get(gift + "/Btn@OK"));
            ASSERT_TRUE(WaitUntil([&] { return !Find(gift); }));
        }
        LeaveToHome();
    }
};

TEST_P(StartsOfTwoRuns, BothSentAgainAfterACutEachLevelCountsOnce) {
    const bool isEndless = GetParam() == Beside::Endless;
    std::uint32_t entries = 0;
    int endlessRun = 0;
    if (isEndless) {
        OpenRanking();
        StartNewRun();
        entries = FreeEntriesOnTheServer();
        Server().WithAccount(AccountName(), [&](standin::Account& account) {
            endlessRun = account.RunRecords[static_cast<int>(RunKind::Endless)].Number;
        });
    } else {
        EnterTrial();
    }
    Server().DropAnswersTo(MsgID::C2SWarFight);
    if (isEndless) {
        ASSERT_NO_FATAL_FAILURE(StartFight());
    } else {
        Tap("UIPanelBattle/Btn@Start");
    }
    Wait(0.5f);
    LeaveToHome();
    if (!isEndless) {
        // The trial given up leaves the awakening page under its slot's details.
        WaitUntil([] { return BattleAwake::Instance().AwakeID() == 0; });
        Wait(0.5f);
        if (Find("UIPanelEquipmentAwakeAffixInfo")) Tap("UIPanelEquipmentAwakeAffixInfo/Btn@Close");
        Wait(0.5f);
        Tap("BottomTab2");
        Wait(0.6f);
    }
    BeginAChapter();
    Server().DropAnswersTo(0);
    Server().LoseAnswerTo(MsgID::C2SWarFight);
    const long connections = TimesLogged("socket connected!!!");
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Wait(3);
    ASSERT_GT(TimesLogged("socket connected!!!"), connections) << "no cut";
    int coinsDue = CoinsOnceWon();
    BattleField::Instance().DelOver(true);
    coinsDue += Run().BattleCoin;
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelUnitChoose/Btn@Choose") != nullptr; }, 10)) << "no pick";
    Wait(1);
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    ExpectTheChapterWonOnBothSides(0);
    EXPECT_EQ(std::pair(Run().Coin(), ServerCoins(RunKind::Chapter)), std::pair(coinsDue, coinsDue));
    ASSERT_NO_FATAL_FAILURE(TakePickAndLeave());

    if (!isEndless) {
        EnterTrial();
        Tap("UIPanelBattle/Btn@Start");
        Wait(0.2f);
        BattleField::Instance().DelOver(true);
        WaitForHome();
        ASSERT_TRUE(WaitUntil([] { return BattleAwake::Instance().AwakeID() == 0; }));
        Wait(1);
        EXPECT_FALSE(Find("UIPanelConfirm")) << "the trial went out of step";
        EXPECT_THAT(Sword().CurAffixList, ElementsAre(Field(&EquipmentAffixData::AwakeID, SLOT_ID)));
        Server().WithAccount(AccountName(), [](const standin::Account& account) {
            EXPECT_EQ(account.Profile->lstawaken().at(SWORD).lstaffix_size(), 1) << "the slot opened once";
            EXPECT_TRUE(account.TrialsStarted.empty()) << "the trial's start is still open";
        });
        return;
    }

    OpenRanking();
    Tap("UIPanelEndlessChallengeRank/Btn@Continue");
    WaitForBattle();
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Wait(0.2f);
    coinsDue = CoinsOnceWon();
    BattleField::Instance().DelOver(true);
    coinsDue += Run().BattleCoin;
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelUnitChoose/Btn@Choose") != nullptr; }, 10)) << "no pick";
    Wait(1);
    EXPECT_FALSE(Find("UIPanelConfirm")) << "the run went out of step";
    EXPECT_EQ(BattleEndless::Instance().CurLevelIndex, 1);
    const standin::RunRecord endless = ServerRun(RunKind::Endless);
    EXPECT_TRUE(endless.IsOpen);
    EXPECT_EQ(endless.LevelsWon, 1);
    EXPECT_EQ(endless.Number, endlessRun) << "the endless run was opened again";
    EXPECT_EQ(std::pair(Run().Coin(), ServerCoins(RunKind::Endless)), std::pair(coinsDue, coinsDue));
    EXPECT_EQ(FreeEntriesOnTheServer(), entries) << "the entry was paid again";

    // The run's end pays its one level won once, on both sides.
    Tap("UIPanelUnitChoose/Btn@Choose");
    ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
    WaitForBattle();
    Fight(false);
    Tap(WaitFor("UIPanelResult/Btn@No"));
    WaitFor("UIPanelResult/Gob@Reward");
    EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(ENDLESS_PAID, ENDLESS_PAID));
}

INSTANTIATE_TEST_SUITE_P(, StartsOfTwoRuns, testing::Values(Beside::Endless, Beside::Trial),
                         [](const auto& info) { return info.param == Beside::Endless ? "Endless" : "Trial"; });

// After a level won, the next level's start is carried out and never answered, while the connection stays up, and the
// player loses and gives up: the run's end waits behind the start, and the player waits for it under the waiting panel
// as for one sent, until the bound ends the connection, the login sends the start again, and the end goes and shows
// what it paid, once on both sides. Before, nothing covered the result screen during the bound.
TEST_F(StartNeverAnswered, OfAnEndlessLevelItsGiveUpShowsTheWaitUntilItsReward) {
    OpenRanking();
    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    ASSERT_NO_FATAL_FAILURE(FightALevelWhoseStartIsNeverAnswered());
    BattleField::Instance().DelOver(false);
    WaitFor("UIPanelResult/Btn@Revive");
    Wait(2);
    Tap("UIPanelResult/Btn@No");
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelWaiting") != nullptr; }, 3)) << "the wait says nothing";
    Wait(2);
    Screenshot("StartNeverAnsweredGiveUpWaiting");
    Wait(BQNetwork::ANSWER_BOUND - 10);
    EXPECT_TRUE(Find("UIPanelWaiting")) << "the panel went before the end";
    ExpectTheGiveUpsRewardPaidOnce();
}

// The same give-up, when the start that the login sends again past the bound gets no answer either: once that login is
// through, the panel still covers the result screen, but no longer says that the game logs in, since it waits for the
// server. Before, the login's words stayed on it until the next bound. Answered again, the end goes and pays once.
TEST_F(StartNeverAnswered, OfAnEndlessLevelItsGiveUpStopsSayingItLogsInOnceTheLoginIsThrough) {
    OpenRanking();
    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    Server().DropAnswersTo(MsgID::C2SWarFight);
    ASSERT_NO_FATAL_FAILURE(StartFight());
    Wait(0.5f);
    BattleField::Instance().DelOver(false);
    Tap(WaitFor("UIPanelResult/Btn@No"));
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelWaiting") != nullptr; }, 3)) << "the wait says nothing";
    const long logins = TimesLogged("重连成功！");
    ASSERT_TRUE(WaitUntil([&] { return TimesLogged("重连成功！") > logins; }, BQNetwork::ANSWER_BOUND + 10));
    Wait(2);
    Screenshot("StartNeverAnsweredGiveUpAfterLogin");
    ASSERT_TRUE(Find("UIPanelWaiting")) << "the end was let go before it went";
    EXPECT_EQ(Get<Text>("UIPanelWaiting/Cvg@Main/Content/Txt@Tip")->GetText(), "") << "it says that it logs in";

    Server().DropAnswersTo(0);
    ExpectTheGiveUpsRewardPaidOnce();
}

// A double of an endless end, however it comes to be asked while its run's start is out unanswered, waits behind that
// start under the waiting panel, and goes once the login after the bound has sent the start again; its screen hears it
// once. Before, nothing covered the screen meanwhile.
TEST_F(StartNeverAnswered, OfAnEndlessLevelADoubleBehindItShowsTheWaitUntilItsAnswer) {
    OpenRanking();
    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(FightALevelWhoseStartIsNeverAnswered());
    const auto answers = std::make_shared<int>(0);
    const BattleEndless& run = BattleEndless::Instance();
    ProtocolUtils::GetEndlessDoubleReward(run.CurLevelIndex, run.WeekEnd(), run.ReportedRun(),
                                          [answers](int, const ProtocolUtils::Settlement&) { ++*answers; });
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelWaiting") != nullptr; }, 3)) << "the wait says nothing";
    Wait(BQNetwork::ANSWER_BOUND - 8);
    EXPECT_TRUE(Find("UIPanelWaiting")) << "the panel went before the double";
    EXPECT_EQ(*answers, 0);
    EXPECT_TRUE(WaitUntil([&] { return *answers > 0; }, BQNetwork::ANSWER_BOUND + 10)) << "the double never went";
    Wait(1);
    EXPECT_EQ(*answers, 1);
    EXPECT_FALSE(Find("UIPanelWaiting"));
}

// A hold of the waiting panel whose release never comes, as one whose step was paid where its holder did not hear it,
// is bounded as every awaited answer is: past the bound the connection ends, and after as many logins as fail are
// given the player is asked whether to try again. What it covers is not dropped: the retry covers the screen again,
// and once it is released the next login gets through and stays.
TEST_F(StartNeverAnswered, AHoldWhoseReleaseNeverComesEndsInTheRetryQuestion) {
    constexpr const char* HOLDER = "NeverReleased";
    const long connections = TimesLogged("socket connected!!!");
    PendingRequests::Instance().Hold(HOLDER);
    EXPECT_TRUE(WaitUntil([this] { return Find("UIPanelWaiting") != nullptr; }, 3));
    EXPECT_TRUE(
        WaitUntil([&] { return TimesLogged("socket connected!!!") > connections; }, BQNetwork::ANSWER_BOUND + 5))
        << "the hold has no bound";
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelConfirm/Btn@Yes") != nullptr; }, 5 * BQNetwork::ANSWER_BOUND))
        << "it cuts and logs in for ever";
    EXPECT_EQ(Get<Text>("UIPanelConfirm/Txt@Content")->GetText(), BQUtils::GetLangTxt("Net_SignInFailTip"));
    EXPECT_FALSE(Find("UIPanelWaiting"));
    EXPECT_TRUE(PendingRequests::Instance().IsCovered()) << "what the hold covers was dropped";

    Tap("UIPanelConfirm/Btn@Yes");
    Wait(3);
    EXPECT_FALSE(Find("UIPanelConfirm"));
    EXPECT_TRUE(Find("UIPanelWaiting")) << "the retry does not cover the screen again";
    PendingRequests::Instance().Release(HOLDER);
    EXPECT_TRUE(WaitUntil([this] { return !Find("UIPanelConfirm") && !Find("UIPanelWaiting"); }, 10));
    const long afterRelease = TimesLogged("socket connected!!!");
    Wait(2 * BQNetwork::ANSWER_BOUND);
    EXPECT_EQ(TimesLogged("socket connected!!!"), afterRelease) << "it goes on cutting";
    EXPECT_FALSE(Find("UIPanelConfirm") || Find("UIPanelWaiting"));
}

TEST_F(Endless, ARunIsContinuedRevivedSettledAndRanked) {
    OpenRanking();
    EXPECT_EQ(TextAt("Text@TicketCount2"), "1");
    EXPECT_EQ(TextAt("UIPanelEndlessChallengeRank/Content/Bg/Empty/EmptyNote/Txt"),
              BQUtils::GetLangTxt("EndlessRank_Empty"));
    StartNewRun();
    ASSERT_TRUE(ProcedureManager::Instance().IsCurrent<ProcedureEndless>());
    WinLevel();
    Wait(1);

    RestartToRanking();
    EXPECT_FALSE(Find("Gob@Start"));
    EXPECT_EQ(TextAt("Text@TicketCount1"), "0");
    EXPECT_EQ(TextAt("Text@Current"), "At level 2");
    Tap("UIPanelEndlessChallengeRank/Btn@Continue");
    WaitForBattle();
    EXPECT_EQ(Run().CardList().size(), 4u);

    Fight(false);
    Tap(WaitFor("UIPanelResult/Btn@Revive"));
    WatchVideo();
    WaitForBattle();
    EXPECT_EQ(Run().CurLevelIndex(), 1);
    EXPECT_TRUE(Find("UIPanelBlessChoose"));
    WinLevel();

    Fight(false);
    Tap(WaitFor("UIPanelResult/Btn@No"));
    WaitFor("UIPanelResult/Gob@Reward");
    EXPECT_EQ(TextAt("Txt@NormalReward"), "+30");
    EXPECT_EQ(TextAt("Txt@RecastStone"), "+10");
    Tap("UIPanelResult/Btn@Double");
    WatchVideo();
    WaitForHome();
    EXPECT_EQ(Player().Diamond(), 60);

    RestartToRanking();
    EXPECT_EQ(Player().Diamond(), 60);
    EXPECT_EQ(Player().RecastStoneCount(), 20);
    EXPECT_TRUE(Find("Gob@Start"));
    EXPECT_EQ(TextAt("Ctn@TopGroup/First/Score"), "Level 2");
    EXPECT_TRUE(Find("Ctn@TopGroup/First/Self"));
    EXPECT_FALSE(Find("Ctn@TopGroup/Second"));
    EXPECT_EQ(TextAt("UIPanelEndlessChallengeRank/Content/Bg/Empty/EmptyNote/Txt"),
              BQUtils::GetLangTxt("EndlessRank_BelowPodium"))
        << "the board is not called empty while the player stands on it";
    Wait(0.5f);
    Screenshot("EndlessRanked");
}

// An answer may name any level; the ranking counts it from one without passing int's end.
TEST_F(Endless, ARunAtTheHighestLevelThatAnAnswerCanNameIsShown) {
    OpenRanking();
    StartNewRun();
    WinLevel();
    Wait(1);
    Server().WithAccount(AccountName(), [](standin::Account& account) {
        account.Runs[static_cast<int>(RunKind::Endless)]->set_level(std::numeric_limits<int>::max());
    });
    RestartToRanking();
    EXPECT_EQ(TextAt("Text@Current"), "At level 2147483647");
}

TEST_F(Endless, ARefusedDoubleLeavesThePlainRewardAndOffersTheWayOut) {
    OpenRanking();
    StartNewRun();
    WinLevel();
    Fight(false);
    Tap(WaitFor("UIPanelResult/Btn@No"));
    WaitFor("UIPanelResult/Gob@Reward");
    const int plain = Player().Diamond();
    ASSERT_GT(plain, 0);

    Server().WithAccount(AccountName(), [](standin::Account& account) {
        account.RunRecords[static_cast<int>(RunKind::Endless)].Settled.ToDouble.clear();
    });
    Tap("UIPanelResult/Btn@Double");
    WatchVideo();
    WaitForHome();
    EXPECT_FALSE(Find("UIPanelConfirm")) << "only a week that ended unsettled closes the challenge";
    EXPECT_EQ(Player().Diamond(), plain);
}

// One level won and the next lost and given up pays 15 diamonds and 5 stones.
class EndlessSettled : public Endless {
protected:
    static constexpr int PAID = 15;

    // With the answer to the run's end lost, and the game stopped before the connection comes back.
    void GiveUpAfterOneWin(bool losesTheAnswer) {
        OpenRanking();
        StartNewRun();
        WinLevel();
        Fight(false);
        WaitFor("UIPanelResult/Btn@No");
        Wait(2);
        if (losesTheAnswer) Server().LoseAnswerTo(MsgID::C2SChallengeSetLvl);
        Tap("UIPanelResult/Btn@No");
        if (losesTheAnswer) {
            ASSERT_TRUE(WaitUntil([this] { return ServerDiamonds() > 0; }));
        } else {
            WaitFor("UIPanelResult/Gob@Reward");
        }
    }

    // The first level's win is heard; the server goes down from the next level's start through its win, and is back
    // once the run stands at the level after both.
    void WinALevelThatTheServerNeverHears() {
        OpenRanking();
        StartNewRun();
        WinLevel();
        StopServer();
        Fight(true);
        ASSERT_TRUE(WaitUntil([] { return BattleEndless::Instance().CurLevelIndex == 2; }));
        Wait(0.5f);
        RestartServer();
    }

    void DoubleAndExpect(int diamonds) {
        Tap("UIPanelResult/Btn@Double");
        WatchVideo();
        WaitForHome();
        EXPECT_FALSE(Find("UIPanelConfirm")) << "the challenge is called closed";
        EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(diamonds, diamonds));
    }
};

TEST_F(EndlessSettled, AnEndThatTheServerPaidBeforeAStopComesBackPaidAndIsNotContinued) {
    ASSERT_NO_FATAL_FAILURE(GiveUpAfterOneWin(true));
    Restart();
    WaitForHome();
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Btn@Double"); })) << "the result is not shown as paid";
    EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", PAID));
    EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(PAID, PAID));
    DoubleAndExpect(2 * PAID);
    OpenRanking();
    EXPECT_TRUE(Find("Gob@Start")) << "the run that the server ended is offered to continue";
    EXPECT_EQ(BattleEndless::Instance().CurChapterID, 0);
}

// The server holds less to double than the screen shows: the device books what the double's answer paid.
TEST_F(EndlessSettled, ADoubleIsBookedAsTheServerPaidIt) {
    ASSERT_NO_FATAL_FAILURE(GiveUpAfterOneWin(false));
    Restart();
    WaitForHome();
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Btn@Double"); }));
    constexpr int HELD = 7;
    Server().WithAccount(AccountName(), [](standin::Account& account) {
        account.RunRecords[static_cast<int>(RunKind::Endless)].Settled.ToDouble = {101, HELD};
    });
    DoubleAndExpect(PAID + HELD);
}

// The ranking, which tells the week, is not opened after the restart.
TEST_F(EndlessSettled, ADoubleAfterARestartIsPaidForTheWeekOfTheRun) {
    ASSERT_NO_FATAL_FAILURE(GiveUpAfterOneWin(false));
    Restart();
    WaitForHome();
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Btn@Double"); }));
    DoubleAndExpect(2 * PAID);
    Restart();
    WaitForHome();
    EXPECT_FALSE(Find("UIPanelResult"));
    EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(2 * PAID, 2 * PAID));
}

TEST_F(EndlessSettled, ADoubleAfterTheWeeksTurnIsPaidForARunSettledWithinItsWeek) {
    ASSERT_NO_FATAL_FAILURE(GiveUpAfterOneWin(false));
    SkipCalendar(7 * 24h);
    Restart();
    WaitForHome();
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Btn@Double"); }));
    DoubleAndExpect(2 * PAID);
}

// The report of a won level goes with the step that moves the run on, and again after a stop until it is answered.
TEST_F(EndlessSettled, ALevelWonJustBeforeAStopIsPaidAtTheRunsEnd) {
    OpenRanking();
    StartNewRun();
    ExpectError("a fault made on purpose");
    Server().FailHandlingOf(MsgID::C2SChallengeSetLvl);
    Fight(true);
    Wait(0.5f);
    QuitAndContinue();
    Tap(WaitFor("UIPanelUnitChoose/Btn@Choose"));
    ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
    WaitForBattle();
    ASSERT_EQ(Run().CurLevelIndex(), 1);
    Fight(false);
    WaitFor("UIPanelResult/Btn@No");
    Wait(2);
    Tap("UIPanelResult/Btn@No");
    WaitFor("UIPanelResult/Gob@Reward");
    EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", PAID));
    EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(PAID, PAID));
}

enum class EndlessState { Run, Entry, EndOnShow, EndUnanswered, WinUnheard, GiveUpUnheard, WinAndGiveUpUnheard };

// The game and the server are updated from an older version in the middle of an endless run, with the store and the
// save as that version wrote them: the run goes on from where it stood, or its end comes back as paid with its double,
// and each is paid once.
class EndlessAcrossAnUpdate : public EndlessSettled,
                              public testing::WithParamInterface<std::tuple<const OlderVersion*, EndlessState>> {
protected:
    void Update() {
        ASSERT_NO_FATAL_FAILURE(UpdateFrom(*std::get<0>(GetParam()), *this));
        WaitForHome();
    }
};

TEST_P(EndlessAcrossAnUpdate, GoesOnOrIsPaidOnce) {
    switch (std::get<1>(GetParam())) {
        case EndlessState::Run:
        case EndlessState::Entry: {
            const bool isEntry = std::get<1>(GetParam()) == EndlessState::Entry;
            if (isEntry) {
                ASSERT_NO_FATAL_FAILURE(TakeAnEntryWhoseAnswerIsLost());
            } else {
                OpenRanking();
                StartNewRun();
                WinLevel();
            }
            ASSERT_NO_FATAL_FAILURE(Update());
            OpenRanking();
            ASSERT_TRUE(Find("UIPanelEndlessChallengeRank/Btn@Continue")) << "no run to continue";
            Tap("UIPanelEndlessChallengeRank/Btn@Continue");
            WaitForBattle();
            Wait(1);
            ASSERT_EQ(Run().CurLevelIndex(), isEntry ? 0 : 1);
            if (isEntry) WinLevel();
            Fight(false);
            Tap(WaitFor("UIPanelResult/Btn@No"));
            WaitFor("UIPanelResult/Gob@Reward");
            EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(PAID, PAID));
            EXPECT_EQ(FreeEntriesOnTheServer(), 0u) << "the entry is spent once";
            return;
        }
        // The first level's win is heard; the server goes down, and the next is won; the game stops before the
        // server is back. The run goes on from the level after both, and its end pays both once.
        case EndlessState::WinUnheard: {
            ASSERT_NO_FATAL_FAILURE(WinALevelThatTheServerNeverHears());
            ASSERT_NO_FATAL_FAILURE(Update());
            OpenRanking();
            ASSERT_TRUE(Find("UIPanelEndlessChallengeRank/Btn@Continue")) << "no run to continue";
            Tap("UIPanelEndlessChallengeRank/Btn@Continue");
            WaitForBattle();
            Wait(1);
            if (Find("UIPanelUnitChoose")) {
                Tap("UIPanelUnitChoose/Btn@Choose");
                ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
                WaitForBattle();
            }
            ASSERT_EQ(Run().CurLevelIndex(), 2);
            Fight(false);
            Tap(WaitFor("UIPanelResult/Btn@No"));
            ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Gob@Reward"); })) << "the end is not on show";
            EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", 2 * PAID));
            EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(2 * PAID, 2 * PAID));
            DoubleAndExpect(4 * PAID);
            return;
        }
        // The next level's defeat is given up while the server is down, and the game stops before it is back: the
        // level is never played again without the revive's video, and the end is paid once with its double.
        case EndlessState::GiveUpUnheard:
            OpenRanking();
            StartNewRun();
            WinLevel();
            Fight(false);
            WaitFor("UIPanelResult/Btn@No");
            Wait(2);
            StopServer();
            Tap("UIPanelResult/Btn@No");
            Wait(1);
            RestartServer();
            ASSERT_NO_FATAL_FAILURE(Update());
            // A save that knows its run's number knows that the server heard the level's start, and its run offers
            // the defeat again with its revive, as before the stop; one from before numbers asks for the end.
            if (std::get<0>(GetParam())->NamesRuns) {
                OpenRanking();
                ASSERT_TRUE(Find("UIPanelEndlessChallengeRank/Btn@Continue")) << "the defeat given up is gone";
                Tap("UIPanelEndlessChallengeRank/Btn@Continue");
                WaitFor("UIPanelResult/Btn@Revive");
                Wait(2);
                Tap("UIPanelResult/Btn@No");
            }
            WaitFor("UIPanelResult/Btn@Double");
            EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", PAID));
            EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(PAID, PAID));
            DoubleAndExpect(2 * PAID);
            OpenRanking();
            EXPECT_TRUE(Find("Gob@Start")) << "the ended run is still offered to continue";
            return;
        // A level won after the server went down, and the next level's defeat given up, neither heard, as the game
        // of a version that kept nothing owed played them on and then stopped. Its save keeps the give-up's report,
        // and the update owes the level's start and its win: the end goes behind the win, though the start's answer
        // is slow, and pays both levels once.
        case EndlessState::WinAndGiveUpUnheard: {
            ASSERT_NO_FATAL_FAILURE(WinALevelThatTheServerNeverHears());
            PlayerData::Instance().SetResultOnShow(ShownResult{.ChapterID = BattleEndless::ENDLESS_CHAPTER_ID,
                                                               .LevelIdx = 2,
                                                               .IsReported = true,
                                                               .WeekEnd = BattleEndless::Instance().WeekEnd()});
            ASSERT_NO_FATAL_FAILURE(UpdateFrom(*std::get<0>(GetParam()), *this));
            Server().DropAnswersTo(MsgID::C2SWarFight);
            WaitForHome();
            Wait(2);
            Server().DropAnswersTo(0);
            Server().CutConnections();
            ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Btn@Double"); })) << "the end is not on show";
            EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", 2 * PAID));
            EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(2 * PAID, 2 * PAID));
            DoubleAndExpect(4 * PAID);
            return;
        }
        case EndlessState::EndOnShow:
        case EndlessState::EndUnanswered:
            ASSERT_NO_FATAL_FAILURE(GiveUpAfterOneWin(std::get<1>(GetParam()) == EndlessState::EndUnanswered));
            ASSERT_NO_FATAL_FAILURE(Update());
            ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelResult/Btn@Double"); }))
                << "the result is not shown as paid";
            EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", PAID));
            EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(PAID, PAID));
            DoubleAndExpect(2 * PAID);
            return;
    }
}

std::string NameOf(EndlessState state) {
    switch (state) {
        case EndlessState::Run:
            return "Run";
        case EndlessState::Entry:
            return "Entry";
        case EndlessState::EndOnShow:
            return "EndOnShow";
        case EndlessState::EndUnanswered:
            return "EndUnanswered";
        case EndlessState::WinUnheard:
            return "WinUnheard";
        case EndlessState::GiveUpUnheard:
            return "GiveUpUnheard";
        case EndlessState::WinAndGiveUpUnheard:
            return "WinAndGiveUpUnheard";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(, EndlessAcrossAnUpdate,
                         testing::Combine(testing::ValuesIn(OLDER_VERSIONS),
                                          testing::Values(EndlessState::Run, EndlessState::Entry,
                                                          EndlessState::EndOnShow, EndlessState::EndUnanswered,
                                                          EndlessState::WinUnheard, EndlessState::GiveUpUnheard)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param)->Name) + "_" + NameOf(std::get<1>(test.param));
                         });

// Only the version that kept nothing owed leaves a save whose win the server may not have heard beside a give-up that
// it did not hear: a later version's game waits for the win's answer before the next level.
INSTANTIATE_TEST_SUITE_P(KeptNothingOwed, EndlessAcrossAnUpdate,
                         testing::Combine(testing::Values(&RUNS_NUMBERED_BY_THE_SERVER),
                                          testing::Values(EndlessState::WinAndGiveUpUnheard)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param)->Name) + "_" + NameOf(std::get<1>(test.param));
                         });

// The server is down from a level's start through its win, and the game stops before it is back.
class EndlessUnheard : public EndlessSettled {
protected:
    // From the continued run's pick: the next level is lost and given up, which pays both levels won.
    void GiveUpTheNextLevel() {
        Tap(WaitFor("UIPanelUnitChoose/Btn@Choose"));
        ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
        WaitForBattle();
        Fight(false);
        Tap(WaitFor("UIPanelResult/Btn@No"));
        WaitFor("UIPanelResult/Gob@Reward");
        EXPECT_EQ(TextAt("Txt@NormalReward"), Format("+{0}", 2 * PAID));
        EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(2 * PAID, 2 * PAID));
    }
};

// What the device owes goes in the order in which it was made: the level's start, its win, then the next level's
// start.
TEST_F(EndlessUnheard, ALevelWhoseStartAndWinTheServerNeverHeardIsPaidAfterAStop) {
    ASSERT_NO_FATAL_FAILURE(WinALevelThatTheServerNeverHears());
    QuitAndContinue();
    GiveUpTheNextLevel();
}

// The same stop, with the save as the version before the list of what is owed wrote it: the level's start, its win (as
// the level that it moved the run on to) and the changes of the coins in slots of their own. The update reads them in
// their order.
TEST_F(EndlessUnheard, AnOlderSavesUnheardStartAndWinArePaidAfterTheUpdate) {
    ASSERT_NO_FATAL_FAILURE(WinALevelThatTheServerNeverHears());
    const std::filesystem::path save = App().DataFolder() / "save.db";
    Restart([&](const std::filesystem::path&) {
        Database database(save);
        const std::optional<std::string> stored = database.Get("BattleEndless");
        ASSERT_TRUE(stored);
        const Json entry = *ParseJsonValue(*stored);
        const int won = RunPay::LevelIDOf(BattleEndless::ENDLESS_CHAPTER_ID, 1);
        Json older = RunAsSavedBy(STEPS_OWED_IN_SLOTS, entry, true);
        if (entry.contains(storage_detail::VERSION_KEY))
            older[storage_detail::VERSION_KEY] = entry[storage_detail::VERSION_KEY];
        ASSERT_EQ(entry["Owed"].size(), older["CoinsOwed"].size() + 2) << "the level's start and its win";
        ASSERT_EQ(older["StartOwed"]["LevelID"], won);
        ASSERT_EQ(older["WinOwed"], won + 1);
        ASSERT_TRUE(database.Set("BattleEndless", DumpJson(older)));
    });
    WaitForHome();
    OpenRanking();
    Tap("UIPanelEndlessChallengeRank/Btn@Continue");
    WaitForBattle();
    Wait(1);
    GiveUpTheNextLevel();
}

// As a chapter's does: a stop is no fresh try without the advert.
TEST_F(Endless, ADefeatOnShowComesBackThroughAStop) {
    OpenRanking();
    StartNewRun();
    Fight(false);
    WaitFor("UIPanelResult/Btn@Revive");
    QuitAndContinue();
    ASSERT_TRUE(Find("UIPanelResult/Btn@Revive")) << "the level is offered afresh";
    Screenshot("EndlessDefeatAfterAStop");
    Tap("UIPanelResult/Btn@Revive");
    WatchVideo();
    WaitForBattle();
    EXPECT_EQ(Run().CurLevelIndex(), 0);
    EXPECT_FALSE(BattleEndless::Instance().HoldsDefeat());
}

// The server took the entry and the game stopped before its answer came: the next start continues the run.
TEST_F(Endless, AnEntryTakenBeforeAStopLeavesARunToContinue) {
    ASSERT_NO_FATAL_FAILURE(TakeAnEntryWhoseAnswerIsLost());
    RestartToRanking();
    ASSERT_TRUE(Find("UIPanelEndlessChallengeRank/Btn@Continue")) << "no run to continue";
    Tap("UIPanelEndlessChallengeRank/Btn@Continue");
    WaitForBattle();
    EXPECT_TRUE(ProcedureManager::Instance().IsCurrent<ProcedureEndless>());
    EXPECT_EQ(Run().CurLevelIndex(), 0);
    WinLevel();
    EXPECT_EQ(Run().CurLevelIndex(), 1);
}

// The server goes down for its update from the version before runs were numbered just after it took an entry, whose
// answer never came: the older server kept no record of the run that the entry opened, nor a copy of it. The game,
// playing on, sends the entry again once the server is back, and plays that run and continues it after a quit. The
// entry is spent once, the run paid once.
TEST_F(Endless, AnEntryThatTheServerTookAsItWentDownForItsUpdateLeavesItsRun) {
    ASSERT_NO_FATAL_FAILURE(TakeAnEntryWhoseAnswerIsLost());
    Server().WithAccount(AccountName(),
                         [](standin::Account& account) { account.Runs[static_cast<int>(RunKind::Endless)] = {}; });
    StopServer();
    ASSERT_NO_FATAL_FAILURE(StoreAsBeforeRunsWereNumbered(ServerFolder() / "server.db", AccountName()));
    RestartServer();
    WaitForBattle();
    EXPECT_TRUE(ProcedureManager::Instance().IsCurrent<ProcedureEndless>());
    EXPECT_EQ(Run().CurLevelIndex(), 0);
    WinLevel();
    Wait(1);
    QuitAndContinue();
    EXPECT_EQ(Run().CurLevelIndex(), 1);
    Fight(false);
    Tap(WaitFor("UIPanelResult/Btn@No"));
    WaitFor("UIPanelResult/Gob@Reward");
    EXPECT_EQ(FreeEntriesOnTheServer(), 0u) << "the entry is spent once";
    EXPECT_EQ(std::pair(Player().Diamond(), ServerDiamonds()), std::pair(15, 15));
}

TEST_F(Endless, VideosEarnThreeTicketsWhichAreSpentAfterTheFreeEntry) {
    OpenRanking();
    for (int video = 0; video < 3; ++video) {
        Tap("Btn@ADChallenge");
        WatchVideo();
    }
    EXPECT_EQ(TextAt("Text@TicketCount2"), "4");
    EXPECT_FALSE(Find("Gob@RDTicket"));
    StartNewRun();
    EXPECT_EQ(Player().EndlessFreeCount(), 0);
    EXPECT_EQ(Player().EndlessTicketCount(), 3);
    WinLevel();

    LeaveToRanking();
    StartNewRun("Btn@Restart");
    EXPECT_EQ(Run().CurLevelIndex(), 0);
    EXPECT_EQ(Run().CardList().size(), 3u);

    RestartToRanking();
    EXPECT_EQ(Player().EndlessTicketCount(), 2);
    EXPECT_THAT(TextAt("Text@ADChallenge"), HasSubstr("<color=#FF0000>0</color>/3"));
    Tap("Btn@ADChallenge");
    EXPECT_EQ(TextAt("Txt@Tip"), BQUtils::GetLangTxt("EndlessRank_TicketOut"));
}

// The videos a day that give a ticket are the global table's on both sides: the home button's mark, the ranking's
// count and the server's grants all go by it. Before, the button and the ranking kept 3 of their own beside the
// server's figure: with the table at 2, the ranking offered a third video, which the server gave.
TEST(EndlessTickets, AsManyVideosADayAsTheGlobalTableSaysOnBothSides) {
    const TemporaryFolder content;
    std::filesystem::copy(Driver().App().ContentFolder(), content.Path(), std::filesystem::copy_options::recursive);
    const auto table = content.Path() / "tables/TableGlobal.csv";
    std::string rows = ReadFile(table).value();
    const std::string perDay = "Videos a day that each give an endless ticket,,";
    const auto at = rows.find(perDay + "3");
    ASSERT_NE(at, std::string::npos);
    rows.replace(at, perDay.size() + 1, perDay + "2");
    WriteFile(table, rows);

    RunDriver game({"DeviceSettings.AdSeconds=1"}, {.ContentFolder = content.Path()});
    game.SkipToHome({.PassedChapters = 5});
    EXPECT_TRUE(game.Find("Btn@Endless/Dot"));
    game.Tap("Btn@Endless");
    game.WaitFor("UIPanelEndlessChallengeRank");
    EXPECT_THAT(game.TextAt("Text@ADChallenge"), HasSubstr("<color=#00FF00>2</color>/2"));
    for (int video = 0; video < 2; ++video) {
        game.Tap("Btn@ADChallenge");
        game.WatchVideo();
    }
    EXPECT_THAT(game.TextAt("Text@ADChallenge"), HasSubstr("<color=#FF0000>0</color>/2"));
    EXPECT_FALSE(game.Find("Gob@RDTicket"));
    game.Tap("Btn@ADChallenge");
    EXPECT_EQ(game.TextAt("Txt@Tip"), BQUtils::GetLangTxt("EndlessRank_TicketOut"));
    game.Wait(1);
    std::uint32_t watched = 0, tickets = 0;
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        watched = account.Profile->cardchallengeadnum();
        tickets = account.Profile->cardchallengead();
    });
    EXPECT_EQ(std::pair(watched, tickets), std::pair(2u, 2u));
    EXPECT_EQ(PlayerData::Instance().EndlessTicketCount(), 2);

    game.Tap("UIPanelEndlessChallengeRank/Btn@Close");
    game.Wait(1);
    EXPECT_FALSE(game.Find("Btn@Endless/Dot")) << "no more videos today";
}

TEST_F(Endless, ARefusedStartGivesItsTipAndChangesNothing) {
    const auto expectRefusal = [this](const char* key) {
        Wait(0.5f);
        EXPECT_EQ(TextAt("Txt@Tip"), BQUtils::GetLangTxt(key));
        EXPECT_FALSE(Find("UIPanelConfirm"));
        EXPECT_EQ(BattleEndless::Instance().CurChapterID, 0);
    };
    OpenRanking();
    Server().WithAccount(AccountName(), [](standin::Account& account) { account.Profile->set_cardchallenge(0); });
    AskForNewRun("Btn@Start");
    expectRefusal("EndlessRank_TicketLack");
    EXPECT_EQ(Player().EndlessFreeCount(), 1);

    RestartToRanking();
    Tap("UIPanelEndlessChallengeRank/Btn@Start");
    expectRefusal("EndlessRank_TicketLack");

    SkipCalendar(7 * 24h);
    Tap("UIPanelEndlessChallengeRank/Btn@Start");
    expectRefusal("EndlessRank_NotOpen");
}

// The server refuses the start of a level whose week has turned: the fight goes no further, and the player learns at
// once that the challenge is over, with no report that the server would refuse too.
TEST_F(Endless, ARunThatOutlastsItsWeekEndsWithoutAReward) {
    OpenRanking();
    StartNewRun();
    SkipCalendar(7 * 24h);
    StartFight();
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelConfirm/Btn@Yes"); }, 3)) << "the fight goes on";
    EXPECT_EQ(TextAt("UIPanelConfirm/Txt@Title"), BQUtils::GetLangTxt("Game_EventOver"));
    BattleField::Instance().DelOver(true);
    Wait(0.5f);
    EXPECT_FALSE(WasLogged("refused the endless report"));
    Tap("UIPanelConfirm/Btn@Yes");
    WaitForHome();
    OpenRanking();
    EXPECT_TRUE(Find("Gob@Start"));
    EXPECT_EQ(Player().Diamond(), 0);
}

TEST_F(Endless, APickLeftByAQuitIsOfferedOnContinuingAndTakenOnce) {
    const auto offers = [this] { return Offers("UIPanelUnitChoose", &UnitAvatarItem::UnitID); };
    OpenRanking();
    StartNewRun();
    Fight(true);
    WaitFor("UIPanelUnitChoose");
    Wait(1);
    const std::vector<int> drawn = offers();
    const std::size_t cards = Run().CardList().size();

    QuitAndContinue();
    ASSERT_TRUE(Find("UIPanelUnitChoose"));
    EXPECT_EQ(offers(), drawn);
    EXPECT_EQ(Run().CurLevelIndex(), 1);
    const int copies = Run().GetCount(drawn[0]);
    DoubleTap(Get("UIPanelUnitChoose/Offer0/Btn@Choose"));
    ASSERT_TRUE(WaitUntil([this] { return !Find("UIPanelUnitChoose"); }));
    EXPECT_EQ(Run().GetCount(drawn[0]), copies + 1);
    EXPECT_EQ(Run().CardList().size(), cards + 1);

    QuitAndContinue();
    EXPECT_FALSE(Find("UIPanelUnitChoose"));
    EXPECT_EQ(Run().CardList().size(), cards + 1);
}

// The second level opens with a blessing.
TEST_F(Endless, ABlessingLeftByAQuitIsOfferedAsItStoodAndTakenOnce) {
    const auto offers = [this] { return Offers("UIPanelBlessChoose", &BlessItem::BlessID); };
    OpenRanking();
    StartNewRun();
    WinLevel();
    Wait(1);
    ASSERT_TRUE(Find("UIPanelBlessChoose"));
    const std::vector<int> drawn = offers();

    QuitAndContinue();
    ASSERT_TRUE(Find("UIPanelBlessChoose"));
    EXPECT_EQ(offers(), drawn);
    Tap("UIPanelBlessChoose/Btn@Change");
    WatchVideo();
    Wait(1);
    const std::vector<int> rerolled = offers();
    ASSERT_NE(rerolled, drawn);
    QuitAndContinue();
    ASSERT_TRUE(Find("UIPanelBlessChoose"));
    EXPECT_EQ(offers(), rerolled) << "the watched re-roll stands";

    DoubleTap(Get("UIPanelBlessChoose/Offer1/Btn@Choose"));
    Wait(1);
    QuitAndContinue();
    EXPECT_FALSE(Find("UIPanelBlessChoose"));
    EXPECT_THAT(Run().BlessList(), ElementsAre(Field(&BlessRecord::BlessID, rerolled[1])));
    EXPECT_EQ(Run().CurLevelIndex(), 1);
}

// A shop counts as won as it opens; a quit in it comes back to it with what is left, until the player leaves it.
TEST_F(Endless, AShopLeftByAQuitIsOpenAgainWithWhatIsLeft) {
    constexpr int SHOP_LEVEL = 4;
    const auto shelf = [this] { return Get<BattleShopList>("BattleShopList@Main"); };
    const auto shelves = [&] {
        std::vector<std::pair<int, bool>> goods;
        for (int i = 0; i < shelf()->Count(); ++i)
            goods.emplace_back(shelf()->Goods(i).GoodsParam, shelf()->Goods(i).IsSoldOut);
        return goods;
    };
    OpenRanking();
    StartNewRun();
    WinLevel();
    Wait(1);
    Server().WithAccount(AccountName(), [](standin::Account& account) {
        PlaceServerRun(account, RunKind::Endless, SHOP_LEVEL);
        account.Runs[static_cast<int>(RunKind::Endless)]->set_coin(5000);
    });
    QuitAndContinue();
    ASSERT_TRUE(Find("UIPanelBattleShop"));
    Tap(shelf()->Cells().at(0)->GetNode());
    DoubleTap(Get("UIPanelUnitDetail/Btn@Click"));
    Wait(1);
    const auto left = shelves();
    ASSERT_TRUE(left[0].second);
    const int coins = Run().Coin();
    ASSERT_LT(coins, 5000);
    const std::vector<int> hand = HandUnitIDs();

    for (int quit = 0; quit < 2; ++quit) {
        QuitAndContinue();
        ASSERT_TRUE(Find("UIPanelBattleShop"));
        EXPECT_EQ(shelves(), left);
        EXPECT_EQ(Run().CurLevelIndex(), SHOP_LEVEL + 1) << "won once";
        EXPECT_EQ(Run().Coin(), coins);
        EXPECT_EQ(HandUnitIDs(), hand);
    }
    Tap("UIPanelBattle/Btn@Start");
    WaitForBattle();
    QuitAndContinue();
    EXPECT_FALSE(Find("UIPanelBattleShop")) << "the player has left it";
    EXPECT_EQ(Run().CurLevelIndex(), SHOP_LEVEL + 1);
}

TEST_F(Endless, TheRankingListsRivalsAndThePrizesMarkThePlayersBand) {
    for (int rival = 1; rival <= 12; ++rival)
        Server().WithAccount(Format("rival{0}", rival),
                             [=](standin::Account& account) { account.EndlessScore = 10 * rival; });
    Server().WithAccount(AccountName(), [](standin::Account& account) { account.EndlessScore = 85; });
    // Other players choose their names and heads: neither may reach beyond the text or the web.
    const std::string markup = "<color=#FF0000>Boss</color>";
    Server().WithAccount("rival12", [&](standin::Account& account) {
        account.Profile->set_nickname(markup);
        account.Profile->set_head(0);
        account.Profile->set_headurl("file:///etc/hostname");
    });
    ExpectError("file:///etc/hostname");
    OpenRanking();
    const Ref<Text> topName = Get<Text>("Ctn@TopGroup/First/Name");
    const float width = topName->PreferredWidth();
    topName->SetLiteral(true);
    EXPECT_EQ(topName->PreferredWidth(), width) << "the tags are drawn as they stand";
    EXPECT_EQ(topName->GetText(), markup);
    Wait(0.5f);
    EXPECT_TRUE(Find("Ctn@TopGroup/First/WImg@Head/Default"));
    EXPECT_EQ(TextAt("Ctn@TopGroup/Third/Score"), "Level 100");
    EXPECT_EQ(TextAt("EndlessRankCellView@SelfRankItem/Txt@Place"), "5");
    EXPECT_FALSE(Find("EndlessRankList@ShowPanel/Cell 0/Gob@Self"));
    EXPECT_TRUE(Find("EndlessRankList@ShowPanel/Cell 1/Gob@Self"));

    const auto topPrize = [](int id) { return std::to_string(TableEndlessReward::Instance().GetData(id)->Reward[1]); };
    Tap("Btn@CheckReward");
    WaitFor("UIPanelEndlessRankRewards");
    EXPECT_EQ(TextAt("UIPanelEndlessRankRewards/Cell 3/Places/Txt"), "4-10");
    EXPECT_TRUE(Find("UIPanelEndlessRankRewards/Cell 3/Self"));
    EXPECT_FALSE(Find("UIPanelEndlessRankRewards/Cell 4/Self"));
    EXPECT_EQ(TextAt("UIPanelEndlessRankRewards/Cell 0/Count"), topPrize(10001));
    Tap("Ctn@TypeTabs/Weekly");
    EXPECT_EQ(TextAt("UIPanelEndlessRankRewards/Cell 0/Count"), topPrize(20001));

    // Both countdowns run from the opening, whichever tab shows.
    BQUtils::OpenPanel<UIPanelEndlessRankRewards>({.DailyTimeDownCount = 2, .WeeklyTimeDownCount = 86404});
    EXPECT_THAT(TextAt("Text@RefreshInfo"), HasSubstr("00:00:02"));
    Wait(2.1f);
    EXPECT_EQ(TextAt("Text@RefreshInfo"), BQUtils::GetLangTxt("EndlessRank_DailyTimeDown"));
    Tap("Ctn@TypeTabs/Weekly");
    EXPECT_THAT(TextAt("Text@RefreshInfo"), HasSubstr("01:00:00"));
    Wait(3);
    EXPECT_THAT(TextAt("Text@RefreshInfo"), HasSubstr("23:59:59"));
}

}  // namespace
}  // namespace threefold
