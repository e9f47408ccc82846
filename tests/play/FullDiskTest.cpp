#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "data/tables/RunPay.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/flow/GuideManager.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/services/LanguageManager.h"
#include "framework/services/UIManager.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"
#include "support/driver/UnsyncedWrites.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

constexpr int SQUIRE = 110101;
constexpr int BLESSED_LEVEL = 2, LOOT_LEVEL = 3, SHOP_LEVEL = 4;
constexpr int COIN_PACK = 11;

// A player whose disk fills while they play on, and who stops the game before space is freed. What the device keeps of
// the run beside the server's copy (a pick, a shop's sold goods, a blessing on offer) must agree with that copy after
// the next start: the step that the disk refused either counts on both sides or on neither.
struct FullDisk : testing::Test {
    FullDisk() {
        writes.Refuses = [this](const std::string& name) { return isFull && name.starts_with("save.db"); };
        AllowError("save.db could not be written");
    }

    // With the home screen's tutorial done, so that a stop can continue the run.
    void Enter(int level) {
        game.Enter({.Level = level, .Cards = {{.UnitID = SQUIRE}}});
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.Wait(1);
    }

    // The notice that progress is not saved.
    void Dismiss() {
        game.Step();
        if (game.Find("UIPanelConfirm/Btn@Yes")) game.Tap("UIPanelConfirm/Btn@Yes");
    }

    // The disk fills before the fight, or, unknown to the game, as the fight ends, when the win's own save is the
    // first write that it refuses.
    void WinTheFight(bool fillsAtTheWin = false) {
        isFull = !fillsAtTheWin;
        game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        Dismiss();
        game.Tap("Btn@Start");
        ASSERT_TRUE(game.WaitUntil([] { return BattleField::Instance().IsInBattle(); }, 5));
        isFull = true;
        BattleField::Instance().DelOver(true);
    }

    // A stop, space freed, and the run continued from the home screen.
    void StopFreeAndContinue() {
        game.Restart();
        isFull = false;
        game.WaitForHome();
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
    }

    // Whether the panel is open and shows the key's text.
    bool Shows(std::string_view panel, std::string_view key) const {
        const Ref<Node> node = game.Find(panel);
        return node && std::ranges::any_of(node->GetComponentsInChildren<Text>(), [&](const auto& text) {
                   return text->GetText() == BQUtils::GetLangTxt(key);
               });
    }

    int ServerCoins() {
        int coins = -1;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            coins = static_cast<int>(account.Coins[static_cast<int>(RunKind::Chapter)]);
        });
        return coins;
    }

    UnsyncedWrites writes;
    bool isFull = false;
    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
};

// A level is won while the disk is full: its coins wait for the save, and with them the pick that it earns. Either the
// run stands past the level with the pick offered, or the level is to be won again; space freed before the stop saves
// the win, and the pick with it.
TEST_F(FullDisk, AStopAfterAWinKeepsTheWinAndItsPickTogether) {
    for (const auto& [isFreedBeforeTheStop, fillsAtTheWin] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(Format("freed before the stop {0}, fills at the win {1}", isFreedBeforeTheStop, fillsAtTheWin));
        Enter(LOOT_LEVEL);
        WinTheFight(fillsAtTheWin);
        game.Wait(3);
        if (!isFreedBeforeTheStop && !fillsAtTheWin) game.Screenshot("FullDiskWinWaiting");
        if (isFreedBeforeTheStop) {
            isFull = false;
            game.WaitFor("UIPanelEquipmentChoose");
            game.Wait(1);
        }
        StopFreeAndContinue();
        if (!fillsAtTheWin) game.Screenshot(isFreedBeforeTheStop ? "FullDiskPickSaved" : "FullDiskPickUnsaved");
        EXPECT_EQ(game.Find("UIPanelEquipmentChoose") != nullptr, isFreedBeforeTheStop);
        EXPECT_EQ(game.Run().CurLevelIndex() == LOOT_LEVEL, !isFreedBeforeTheStop)
            << "won on both sides, or on neither";
    }
}

// What the shop sold is sold on both sides, or on neither: a coin pack taken is not on sale again, and its coins are
// the server's.
TEST_F(FullDisk, AStopInAShopSellsEachGoodOnce) {
    Enter(SHOP_LEVEL);
    const int coins = game.Run().Coin();
    isFull = true;
    game.Tap(game.Get<BattleShopList>("BattleShopList@Main")->Cells().at(COIN_PACK)->GetNode());
    game.WatchVideo();
    game.Wait(1);
    game.Screenshot("FullDiskShopWaiting");
    StopFreeAndContinue();
    game.Screenshot("FullDiskShop");
    ASSERT_TRUE(game.Find("UIPanelBattleShop"));
    const bool isSold = game.Get<BattleShopList>("BattleShopList@Main")->Goods(COIN_PACK).IsSoldOut;
    const int pack = isSold ? 500 : 0;
    EXPECT_EQ(game.Run().Coin(), coins + pack);
    EXPECT_EQ(ServerCoins(), coins + pack);
}

// The player waits for a purchase that the full disk holds back a few tries at most. The notice that progress is not
// saved stays within reach over the waiting panel; then a question says that nothing was sent, and offers to try again
// or to play on, and what was asked goes once space is freed, counted once on both sides.
TEST_F(FullDisk, TheWaitForTheDiskEndsInAQuestionThatOffersToTryAgainOrPlayOn) {
    Enter(SHOP_LEVEL);
    const int coins = game.Run().Coin();
    isFull = true;
    game.Tap(game.Get<BattleShopList>("BattleShopList@Main")->Cells().at(COIN_PACK)->GetNode());
    game.WatchVideo();
    game.Wait(1);
    ASSERT_TRUE(Shows("UIPanelConfirm", "Save_Refused"));
    EXPECT_TRUE(game.CanTap(game.Get("UIPanelConfirm/Btn@Yes").Get())) << "the notice is over the waiting panel";
    EXPECT_FALSE(game.CanTap(game.Get("UIPanelBattleShop/Btn@Close").Get())) << "and blocks the screen as it does";
    game.Screenshot("FullDiskNotice");
    game.Tap("UIPanelConfirm/Btn@Yes");
    ASSERT_TRUE(game.WaitUntil([&] { return Shows("UIPanelWaiting", "Save_Waiting"); }, 1));
    game.Wait(1);
    game.Screenshot("FullDiskWaiting");

    const float bound = SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 1;
    const auto asks = [&] { return game.WaitUntil([&] { return Shows("UIPanelConfirm", "Save_WaitEnded"); }, bound); };
    ASSERT_TRUE(asks());
    EXPECT_FALSE(game.Find("UIPanelWaiting"));
    game.Wait(0.5f);
    game.Screenshot("FullDiskWaitEnded");
    // Retry, with the disk still full: the wait starts again, and ends again.
    game.Tap("UIPanelConfirm/Btn@Yes");
    ASSERT_TRUE(game.WaitUntil([&] { return Shows("UIPanelWaiting", "Save_Waiting"); }, 1));
    ASSERT_TRUE(asks());
    game.Tap("UIPanelConfirm/Btn@No");
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelWaiting"));
    EXPECT_FALSE(game.Find("UIPanelConfirm"));
    EXPECT_TRUE(game.CanTap(game.Get("UIPanelBattleShop/Btn@Close").Get())) << "the player plays on";
    EXPECT_EQ(ServerCoins(), coins) << "nothing was sent";

    isFull = false;
    ASSERT_TRUE(game.WaitUntil([&] { return ServerCoins() == coins + 500; }, SaveWatch::RETRY_SECONDS + 2));
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelWaiting"));
    EXPECT_EQ(game.Run().Coin(), coins + 500);
    EXPECT_TRUE(game.Get<BattleShopList>("BattleShopList@Main")->Goods(COIN_PACK).IsSoldOut);
}

// The notice that progress is not saved, once, as it has come.
void DismissNotice(GameDriver& game) {
    if (!SaveWatch::IsNoticeOpen() || !game.CanTap(game.Get("UIPanelConfirm/Btn@Yes").Get())) return;
    game.Tap("UIPanelConfirm/Btn@Yes");
    ASSERT_TRUE(game.WaitUntil([] { return !SaveWatch::IsNoticeOpen(); }, 2));
}

// A new endless run from a fresh home, up to its first board.
void EnterEndless(RunDriver& game) {
    game.SkipToHome({.PassedChapters = 5});
    game.Tap(game.WaitFor("Btn@Endless"));
    game.Tap(game.WaitFor("UIPanelEndlessChallengeRank/Btn@Start"));
    game.Tap(game.WaitFor("UIPanelConfirm/Btn@Yes"));
    game.Tap(game.WaitFor("UIPanelHeroChoose/Btn@Choose"));
    game.WaitForBattle();
    if (game.Find("UIPanelBlessChoose")) game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
}

// From the board, past a blessing on offer, with a unit on it: the fight under way.
void StartAFight(RunDriver& game) {
    if (game.Find("UIPanelBlessChoose")) {
        game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
        game.Wait(1);
    }
    if (!game.UnitAt({2, 2})) game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Step();
    DismissNotice(game);
    game.Tap("UIPanelBattle/Btn@Start");
    ASSERT_TRUE(game.WaitUntil([] { return BattleField::Instance().IsInBattle(); }, 5));
}

// Each step that ends in an answer that the player waits for, asked while the disk is full: once the wait has ended in
// the question, its second button always leaves the player a way on while the disk stays full, either the step going
// on or home; and once space is freed the run agrees with the server's.
TEST(FullDiskSteps, AfterTheQuestionThePlayerAlwaysHasAWayOn) {
    struct Case {
        const char* Name;
        int Level;  // Of the chapter; -1 for the endless challenge.
        // Up to the answer that the player waits for, with the disk full.
        std::function<void(RunDriver&, bool& isFull)> Ask;
        // The screens that the step goes on with.
        std::vector<const char*> GoesOnWith;
    };
    const auto fightWith = [](bool isFullFromTheStart) {
        return [isFullFromTheStart](RunDriver& game, bool& isFull) {
            isFull = isFullFromTheStart;
            if (!game.UnitAt({2, 2})) game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
            game.Step();
            DismissNotice(game);
            game.Tap("UIPanelBattle/Btn@Start");
            ASSERT_TRUE(game.WaitUntil([] { return BattleField::Instance().IsInBattle(); }, 5));
            BattleField::Instance().DelOver(true);
        };
    };
    const auto fight = fightWith(true);
    // A video for a re-roll, with the disk full.
    const auto reroll = [](const char* panel) {
        return [panel](RunDriver& game, bool& isFull) {
            game.WaitFor(panel);
            game.Wait(1);
            isFull = true;
            game.Tap(Format("{0}/Btn@Change", panel));
            game.WatchVideo();
        };
    };
    const Case cases[] = {
        {"FightEnd", LOOT_LEVEL, fight, {"UIPanelEquipmentChoose", "UIPanelUnitChoose"}},
        {"Pick",
         LOOT_LEVEL,
         [&](RunDriver& game, bool& isFull) {
             fightWith(false)(game, isFull);
             reroll("UIPanelEquipmentChoose")(game, isFull);
         },
         {"UIPanelEquipmentChoose"}},
        {"Shop",
         SHOP_LEVEL,
         [](RunDriver& game, bool& isFull) {
             isFull = true;
             game.Tap(game.Get<BattleShopList>("BattleShopList@Main")->Cells().at(COIN_PACK)->GetNode());
             game.WatchVideo();
         },
         {"UIPanelBattleShop"}},
        {"Blessing", BLESSED_LEVEL, reroll("UIPanelBlessChoose"), {"UIPanelBlessChoose"}},
        {"EndlessLevel", -1, fight, {"UIPanelUnitChoose"}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.Name);
        UnsyncedWrites writes;
        bool isFull = false;
        writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
        AllowError("save.db could not be written");
        RunDriver game{{"DeviceSettings.AdSeconds=1"}};
        if (step.Level >= 0) {
            game.Enter({.Level = step.Level, .Cards = {{.UnitID = SQUIRE}}});
            for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        } else {
            EnterEndless(game);
        }
        game.Wait(1);
        step.Ask(game, isFull);
        const auto isAsked = [&] { return game.Find("UIPanelConfirm/Btn@No") && !game.Find("UIPanelWaiting"); };
        // The notice first, then the wait for a few tries.
        ASSERT_TRUE(game.WaitUntil(
            [&] {
                DismissNotice(game);
                return isAsked();
            },
            SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 4));
        game.Wait(0.5f);
        game.Screenshot(Format("FullDisk{0}Question", step.Name));
        game.Tap("UIPanelConfirm/Btn@No");
        game.Wait(3);
        game.Screenshot(Format("FullDisk{0}After", step.Name));
        const bool isHome = ProcedureManager::Instance().IsCurrent<ProcedureMain>() && game.Find("UIPanelMain");
        const bool goesOn = std::ranges::any_of(step.GoesOnWith, [&](const char* panel) {
            return game.Find(panel) && !game.Find("UIPanelWaiting") && !game.Find("UIPanelConfirm");
        });
        EXPECT_TRUE(isHome || goesOn) << "no way on";

        isFull = false;
        game.Wait(SaveWatch::RETRY_SECONDS + 2);
        if (isHome && step.Level >= 0) {
            // Left at the level's end, the level is to be won again on both sides.
            game.Tap("UIPanelChapter/Btn@Start");
            game.WaitForBattle();
            game.Wait(1);
            EXPECT_EQ(game.Run().CurLevelIndex(), step.Level);
        }
        if (step.Level < 0) {
            // Left at the win, the run keeps it and its pick, and the server's run has moved with it.
            const BattleEndless& run = BattleEndless::Instance();
            int serverLevel = -1;
            game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
                serverLevel = account.Runs[static_cast<int>(RunKind::Endless)]->level();
            });
            EXPECT_EQ(serverLevel, run.CurLevelIndex);
            EXPECT_EQ(run.CurLevelIndex, 1);
            EXPECT_TRUE(BattleEndless::Instance().KeptOffer(PickKind::Unit)) << "the pick is kept";
        } else {
            int coins = -1;
            game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
                coins = static_cast<int>(account.Coins[static_cast<int>(RunKind::Chapter)]);
            });
            EXPECT_EQ(coins, game.Run().Coin()) << "the run agrees with the server's";
        }
    }
}

// The disk is full from an endless level's start until just after a win at the chapter run's first level: the endless
// start, the chapter level's start and its report wait for the disk, and once it takes writes they go out in that
// order. Each counts once, alike on both sides: the level is won and its pick offered, its next start goes. Before the
// runs had slots of their own, the report went before its start, was refused, and the next level's start too:
// "Progress out of step", the level to be won again, and the coins 150 on the device, 260 on the server.
TEST(FullDiskSteps, AnEndlessStartHeldByTheDiskGoesBeforeAChapterWinAndEachCountsOnce) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
    game.SkipToHome({.PassedChapters = 5});
    const auto serverRuns = [&] {
        std::pair<standin::RunRecord, standin::RunRecord> runs;
        int coins = -1;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            runs = {account.RunRecords[static_cast<int>(RunKind::Chapter)],
                    account.RunRecords[static_cast<int>(RunKind::Endless)]};
            coins = static_cast<int>(account.Coins[static_cast<int>(RunKind::Chapter)]);
        });
        return std::pair(runs, coins);
    };
    const auto leave = [&] {
        game.Tap("UIPanelBattle/Btn@Home");
        if (game.WaitUntil([&] { return game.Find("UIPanelConfirm/Btn@Yes") != nullptr; }, 1))
            game.Tap("UIPanelConfirm/Btn@Yes");
        game.WaitForHome();
    };
    const auto startFight = [&] { StartAFight(game); };
    // The chapter run stands at its first level, which the server has started.
    game.Tap("UIPanelChapter/Btn@Start");
    if (game.WaitUntil([&] { return game.Find("UIPanelHeroChoose/Btn@Choose") != nullptr; }, 1))
        game.Tap("UIPanelHeroChoose/Btn@Choose");
    game.WaitForBattle();
    game.Wait(0.5f);
    if (game.Find("UIPanelTreasureCheck")) game.Tap("UIPanelTreasureCheck/Btn@Close");
    ASSERT_NO_FATAL_FAILURE(startFight());
    game.Wait(0.5f);
    ASSERT_NO_FATAL_FAILURE(leave());
    const int chapterID = BattleChapter::Instance().CurChapterID;

    game.Tap(game.WaitFor("Btn@Endless"));
    game.Tap(game.WaitFor("UIPanelEndlessChallengeRank/Btn@Start"));
    game.Tap(game.WaitFor("UIPanelConfirm/Btn@Yes"));
    game.Tap(game.WaitFor("UIPanelHeroChoose/Btn@Choose"));
    game.WaitForBattle();
    if (game.Find("UIPanelBlessChoose")) game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
    game.Wait(1);
    isFull = true;
    ASSERT_NO_FATAL_FAILURE(startFight());
    game.Wait(0.5f);
    DismissNotice(game);
    ASSERT_NO_FATAL_FAILURE(leave());
    // What the home screen asks waits for the disk too, until the player plays on from the question.
    const auto canStart = [&] {
        const Ref<Node> start = game.Find("UIPanelChapter/Btn@Start");
        return start && game.CanTap(start.Get());
    };
    for (int question = 0; question < 3 && !canStart(); ++question) {
        const auto isAsked = [&] { return game.Find("UIPanelConfirm/Btn@No") && !game.Find("UIPanelWaiting"); };
        ASSERT_TRUE(game.WaitUntil(
            [&] {
                DismissNotice(game);
                return isAsked() || canStart();
            },
            SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 4));
        if (!isAsked()) break;
        game.Wait(0.5f);
        game.Screenshot("FullDiskEndlessThenChapterQuestion");
        game.Tap("UIPanelConfirm/Btn@No");
        game.Wait(1);
    }

    game.Tap("UIPanelChapter/Btn@Start");
    game.WaitForBattle();
    game.Wait(1);
    DismissNotice(game);
    if (game.Find("UIPanelTreasureCheck")) game.Tap("UIPanelTreasureCheck/Btn@Close");
    game.Wait(0.5f);
    ASSERT_EQ(game.Run().CurLevelIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(startFight());
    BattleField::Instance().DelOver(true);
    game.Wait(0.5f);
    const auto held = serverRuns().first;
    ASSERT_NE(held.second.IsNextStarted, true) << "the endless start waits for the disk";
    ASSERT_NE(held.first.IsLevelWon, true) << "and the chapter's report behind it";
    isFull = false;
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            DismissNotice(game);
            return game.Find("UIPanelUnitChoose/Btn@Choose") != nullptr;
        },
        SaveWatch::RETRY_SECONDS + 5))
        << "the pick";
    EXPECT_FALSE(game.Find("UIPanelConfirm")) << "the run went out of step";
    const auto [runs, coins] = serverRuns();
    EXPECT_EQ(runs.first.LevelID, RunPay::LevelIDOf(chapterID, 0));
    EXPECT_EQ(runs.first.IsLevelWon, true) << "the level is won on the server";
    EXPECT_EQ(runs.second.IsNextStarted, true) << "the endless start was heard";
    EXPECT_EQ(game.Run().CurLevelIndex(), 1);
    EXPECT_EQ(coins, game.Run().Coin());

    game.Tap("UIPanelUnitChoose/Btn@Choose");
    game.WaitForBattle();
    game.Wait(1);
    ASSERT_NO_FATAL_FAILURE(startFight());
    game.Wait(1);
    const auto [next, nextCoins] = serverRuns();
    EXPECT_EQ(next.first.LevelID, RunPay::LevelIDOf(chapterID, 1)) << "the next level's start";
    EXPECT_EQ(nextCoins, game.Run().Coin());
    EXPECT_FALSE(game.Find("UIPanelConfirm")) << "the run went out of step";
}

// An endless level lost while the disk is full asks the server whether the challenge goes on before its revive is
// offered, and the save file holds that back. The question offers to go home (playing on left a finished fight on
// "Fighting...", with no defeat and a dead Home), and says what becomes of the defeat: back in the challenge once space
// is freed, it is offered with its revive, and turning that down is paid once, alike on both sides.
TEST(FullDiskSteps, AnEndlessDefeatHeldByTheDiskWaitsAtHomeWithItsRevive) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
    EnterEndless(game);
    const auto fight = [&](bool win) {
        game.Wait(1);
        ASSERT_NO_FATAL_FAILURE(StartAFight(game));
        BattleField::Instance().DelOver(win);
    };
    // A level won first, so that the defeat pays.
    fight(true);
    game.Tap(game.WaitFor("UIPanelUnitChoose/Btn@Choose"));
    game.WaitForBattle();
    isFull = true;
    fight(false);
    const auto shows = [&](std::string_view key) {
        const Ref<Node> node = game.Find("UIPanelConfirm");
        return node && std::ranges::any_of(node->GetComponentsInChildren<Text>(), [&](const auto& text) {
                   return text->GetText() == BQUtils::GetLangTxt(key);
               });
    };
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            DismissNotice(game);
            return shows("Save_WaitEndedTitle") && !game.Find("UIPanelWaiting");
        },
        SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 4));
    EXPECT_TRUE(shows("Save_WaitEndedLeaveDefeat"));
    EXPECT_TRUE(shows("Save_GoHome"));
    game.Wait(0.5f);
    game.Screenshot("FullDiskEndlessDefeatQuestion");
    game.Tap("UIPanelConfirm/Btn@No");
    game.Wait(3);
    game.Screenshot("FullDiskEndlessDefeatAfter");
    ASSERT_TRUE(ProcedureManager::Instance().IsCurrent<ProcedureMain>() && game.Find("UIPanelMain")) << "no way on";

    isFull = false;
    game.Wait(SaveWatch::RETRY_SECONDS + 2);
    const auto serverDiamonds = [&] {
        int diamonds = -1;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            diamonds = static_cast<int>(account.Profile->gold());
        });
        return diamonds;
    };
    const int before = serverDiamonds();
    ASSERT_EQ(PlayerData::Instance().Diamond(), before);
    game.Tap(game.WaitFor("Btn@Endless"));
    game.Tap(game.WaitFor("UIPanelEndlessChallengeRank/Btn@Continue"));
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Revive"); }, 5))
        << "the defeat comes back with its revive";
    EXPECT_TRUE(BattleEndless::Instance().HoldsDefeat());
    game.Wait(1);
    game.Tap("UIPanelResult/Btn@No");
    game.WaitFor("UIPanelResult/Gob@Reward");
    game.Wait(1);
    EXPECT_GT(serverDiamonds(), before);
    EXPECT_EQ(PlayerData::Instance().Diamond(), serverDiamonds());
}

// A hero draw that went out before any write told the game of the full disk is carried out, and its answer's save
// refused; what follows it waits for the disk, and the question that ends the wait says what is true: what was asked
// has reached the server, and the progress on this device is not saved yet. (Where nothing went, as in the shop
// above, it says so.)
TEST(FullDiskHome, TheQuestionSaysThatWhatWentOutHasReachedTheServer) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    RunDriver game;
    game.SkipToHome({.PassedChapters = 5, .Diamonds = 15'500});
    game.Tap(game.WaitFor("BottomTab0"));
    const auto serverDiamonds = [&] {
        int diamonds = -1;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            diamonds = static_cast<int>(account.Profile->gold());
        });
        return diamonds;
    };
    ASSERT_TRUE(game.WaitUntil([&] {
        const Ref<Node> button = game.Find("UIPanelHero/Btn@One");
        return button && game.CanTap(button.Get());
    }));
    isFull = true;
    game.Tap("UIPanelHero/Btn@One");
    ASSERT_TRUE(game.WaitUntil([&] { return serverDiamonds() == 15'000; }, 5)) << "the draw went out";
    const auto shows = [&](std::string_view key) {
        const Ref<Node> node = game.Find("UIPanelConfirm");
        return node && std::ranges::any_of(node->GetComponentsInChildren<Text>(), [&](const auto& text) {
                   return text->GetText() == BQUtils::GetLangTxt(key);
               });
    };
    const float bound = SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 4;
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            DismissNotice(game);
            return shows("Save_WaitEndedTitle");
        },
        bound));
    EXPECT_TRUE(shows("Save_WaitEndedSent"));
    EXPECT_FALSE(shows("Save_WaitEnded")) << "nothing has been sent, it says";
    game.Wait(0.5f);
    game.Screenshot("FullDiskWaitEndedSent");
    EXPECT_EQ(PlayerData::Instance().Diamond(), 15'000);
    EXPECT_EQ(serverDiamonds(), 15'000);

    game.Tap("UIPanelConfirm/Btn@No");
    isFull = false;
    game.Wait(SaveWatch::RETRY_SECONDS + 2);
    EXPECT_EQ(PlayerData::Instance().Diamond(), 15'000);
    EXPECT_EQ(serverDiamonds(), 15'000);
}

// A blessing chosen while the disk is full counts once: offered again with the run as it was, or held and not offered.
TEST_F(FullDisk, AStopAfterABlessingIsChosenCountsItOnce) {
    Enter(BLESSED_LEVEL);
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    isFull = true;
    game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
    game.Wait(1);
    ASSERT_EQ(game.Run().BlessList().size(), 1);
    StopFreeAndContinue();
    game.Screenshot("FullDiskBlessing");
    const bool isOffered = game.Find("UIPanelBlessChoose") != nullptr;
    EXPECT_EQ(game.Run().BlessList().size(), isOffered ? 0 : 1);
    if (isOffered) {
        game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
        game.Wait(1);
    }
    EXPECT_EQ(game.Run().BlessList().size(), 1);
    EXPECT_FALSE(game.Find("UIPanelBlessChoose"));
}

// The tutorial's free summon, tapped while the disk is full, waits for the save, so that a stop before space is freed
// leaves the tutorial and the account where both were: the summon is still free, and the tutorial walks through once.
TEST(FullDiskTutorial, AStopAtItsFreeSummonLeavesItToWalkThroughOnce) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    GameDriver game{{}, {.ScreenSize = {540, 960}}};
    game.SkipToHome({.TutorialsDone = false});
    const auto tap = [&](int step, const std::string& target) {
        game.Step();
        if (game.Find("UIPanelConfirm/Btn@Yes")) game.Tap("UIPanelConfirm/Btn@Yes");
        game.WaitFor(Format("UIPanelGuide/Treasures/Step{0}", step));
        game.Wait(0.5f);
        ASSERT_TRUE(game.Find(target));
        game.Tap(game.Get(Format("UIPanelGuide/Treasures/Step{0}", step))->FindBelow("Btn@Op"));
    };
    isFull = true;
    tap(0, "BottomTab1");
    tap(1, "UIPanelTreasure/Btn@One");
    game.Wait(2);
    game.Restart();
    isFull = false;
    game.WaitForHome();
    game.Wait(1);
    game.Screenshot("FullDiskTutorial");
    int step = 0;
    for (const char* target :
         {"BottomTab1", "UIPanelTreasure/Btn@One", "Btn@Open/Focus", "Btn@OK", "Treasure@300001", "Hold", "Btn@Equip"})
        tap(step++, target);
    game.Wait(1);
    const PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.TreasureSlotIDs()[0], 300001);
    EXPECT_EQ(player.GetTreasureCount(300001), 1);
    EXPECT_EQ(player.Diamond(), 0);
}

// The disk fills as the answer to a tutorial's free draw comes: the server has given the draw, and the device cannot
// save what it booked nor that the tutorial is done. After a stop and space freed the device follows the server: the
// tutorial goes on from the collection and offers no free draw again. Before, it did, and the second draw was given
// too: 2 Whetstones on both sides where 1 is due, and 40 fragments of the hero where 20.
TEST(FullDiskTutorial, AStopAsItsFreeSummonIsAnsweredGoesOnPastTheSummon) {
    struct Leg {
        std::string Guide;
        std::vector<std::string> Draw, Rest;
        int Item, Gift;
        std::function<int()> Held;
    };
    const Leg legs[] = {
        {"Treasures",
         {"BottomTab1", "UIPanelTreasure/Btn@One", "Btn@Open/Focus", "Btn@OK"},
         {"Treasure@300001", "Hold", "Btn@Equip", "BottomTab2"},
         300001,
         1,
         [] { return PlayerData::Instance().GetTreasureCount(300001); }},
        {"Heroes",
         {"BottomTab0", "UIPanelHero/Btn@One", "Btn@Open/Focus", "Btn@OK"},
         {"Hero@400002", "UIPanelHero/Intro", "Btn@LevelUp"},
         400002,
         20,
         [] { return PlayerData::Instance().GetHeroFragmentCount(400002); }},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.Guide);
        UnsyncedWrites writes;
        bool isFirstStart = true, isArmed = false, isFull = false;
        // The server saves the draw before it answers.
        writes.OnWrite = [&](const std::string& name) {
            if (isArmed && name.starts_with("server.db")) isFull = !(isArmed = false);
        };
        writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
        AllowError("save.db could not be written");
        GameDriver game{{}, {.ScreenSize = {540, 960}}};
        game.SkipToHome({.TutorialsDone = false}, [&](standin::Account& account) {
            if (leg.Guide == "Heroes") account.Profile->add_finishedguideindex(1);
        });
        const auto isShown = [&](int step) { return game.Find(Format("UIPanelGuide/{0}/Step{1}", leg.Guide, step)); };
        const auto follow = [&](const std::vector<std::string>& targets, int first) {
            for (int step = first; const std::string& target : targets) {
                game.Step();
                if (game.Find("UIPanelConfirm/Btn@Yes")) game.Tap("UIPanelConfirm/Btn@Yes");
                game.WaitFor(Format("UIPanelGuide/{0}/Step{1}", leg.Guide, step));
                game.Wait(0.5f);
                ASSERT_TRUE(game.Find(target)) << target;
                isArmed = isFirstStart && step == 1;
                const Ref<Node> button =
                    game.Get(Format("UIPanelGuide/{0}/Step{1}", leg.Guide, step++))->FindBelow("Btn@Op");
                ASSERT_TRUE(game.WaitUntil([&] { return game.CanTap(button.Get()); }, 5));
                game.Tap(button);
            }
        };
        const auto serverHolds = [&] {
            int held = 0;
            game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
                const auto& items = account.Profile->itemset();
                held = items.contains(leg.Item) ? static_cast<int>(items.at(leg.Item)) : 0;
            });
            return held;
        };
        follow({leg.Draw[0], leg.Draw[1]}, 0);
        ASSERT_TRUE(game.WaitUntil([&] { return leg.Held() == leg.Gift; }, 5)) << "booked on the device";
        ASSERT_TRUE(isFull);
        game.Wait(1);
        game.Restart([&](const auto&) { isFirstStart = isFull = false; });
        game.WaitForHome();
        ASSERT_TRUE(game.WaitUntil([&] { return isShown(0) || isShown(4); }, 5));
        game.Wait(0.5f);
        game.Screenshot(Format("FullDiskTutorialAnswered{0}", leg.Guide));
        EXPECT_FALSE(isShown(0)) << "the free draw is offered again";
        if (isShown(0)) follow(leg.Draw, 0);
        game.WaitFor(Format("UIPanelGuide/{0}/Step4", leg.Guide));
        EXPECT_EQ(leg.Held(), leg.Gift);
        EXPECT_EQ(serverHolds(), leg.Gift);
        follow(leg.Rest, 4);
        game.Wait(1);
        EXPECT_EQ(PlayerData::Instance().Diamond(), 0);
    }
}

// The disk is full as a tutorial's free draw is tapped, and the player plays on from the question that ends the wait.
// The guide shows no step whose screen has not come (it said "Open the chest!" over no chest, and the next tap gave its
// last steps up until the next start), the player may play on meanwhile, and once space is freed the draw is answered
// and the guide goes on with its chest to the end.
TEST(FullDiskTutorial, PlayingOnFromItsFreeDrawLeavesTheGuideToGoOnWithTheChest) {
    struct Leg {
        std::string Guide;
        SystemLanguage Language;
        std::string Tab, Draw;
        std::vector<std::string> Chest, Rest;
        int GuideIndex, Item, Gift;
        std::function<int()> Held;
    };
    const Leg legs[] = {
        {"Heroes",
         SystemLanguage::ChineseSimplified,
         "BottomTab0",
         "UIPanelHero/Btn@One",
         {"Btn@Open/Focus", "Btn@OK"},
         {"Hero@400002", "UIPanelHero/Intro", "Btn@LevelUp"},
         2,
         400002,
         20,
         [] { return PlayerData::Instance().GetHeroFragmentCount(400002); }},
        {"Treasures",
         SystemLanguage::English,
         "BottomTab1",
         "UIPanelTreasure/Btn@One",
         {"Btn@Open/Focus", "Btn@OK"},
         {"Treasure@300001", "Hold", "Btn@Equip", "BottomTab2"},
         1,
         300001,
         1,
         [] { return PlayerData::Instance().GetTreasureCount(300001); }},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.Guide);
        UnsyncedWrites writes;
        bool isFull = false;
        writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
        AllowError("save.db could not be written");
        GameDriver game{{}, {.ScreenSize = {540, 960}}};
        game.SkipToHome({.TutorialsDone = false}, [&](standin::Account& account) {
            if (leg.GuideIndex == 2) account.Profile->add_finishedguideindex(1);
        });
        LanguageManager::Instance().SetLangType(leg.Language);
        const auto stepPath = [&](int step) { return Format("UIPanelGuide/{0}/Step{1}", leg.Guide, step); };
        const auto follow = [&](const std::vector<std::string>& targets, int first) {
            for (int step = first; const std::string& target : targets) {
                game.Step();
                DismissNotice(game);
                game.WaitFor(stepPath(step));
                game.Wait(0.5f);
                ASSERT_TRUE(game.Find(target)) << target;
                const Ref<Node> button = game.Get(stepPath(step++))->FindBelow("Btn@Op");
                ASSERT_TRUE(game.WaitUntil([&] { return game.CanTap(button.Get()); }, 5));
                game.Tap(button);
            }
        };
        const auto serverHolds = [&] {
            int held = 0;
            game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
                const auto& items = account.Profile->itemset();
                held = items.contains(leg.Item) ? static_cast<int>(items.at(leg.Item)) : 0;
            });
            return held;
        };
        // The first step's save is refused, so that the draw waits for the disk.
        isFull = true;
        ASSERT_NO_FATAL_FAILURE(follow({leg.Tab, leg.Draw}, 0));
        const auto shows = [&](std::string_view key) {
            const Ref<Node> node = game.Find("UIPanelConfirm");
            return node && std::ranges::any_of(node->GetComponentsInChildren<Text>(), [&](const auto& text) {
                       return text->GetText() == BQUtils::GetLangTxt(key);
                   });
        };
        ASSERT_TRUE(game.WaitUntil(
            [&] {
                DismissNotice(game);
                return shows("Save_PlayOn") && !game.Find("UIPanelWaiting");
            },
            SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 4));
        game.Tap("UIPanelConfirm/Btn@No");
        game.Wait(2);
        game.Screenshot(Format("FullDiskTutorialPlayOn{0}", leg.Guide));
        EXPECT_FALSE(game.Find(stepPath(2))) << "the chest's step, with no chest";
        EXPECT_TRUE(game.CanTap(game.Get("UIPanelMain/BottomTab2").Get())) << "the player plays on";
        EXPECT_EQ(serverHolds(), 0);

        isFull = false;
        ASSERT_NO_FATAL_FAILURE(follow(leg.Chest, 2));
        EXPECT_EQ(leg.Held(), leg.Gift);
        EXPECT_EQ(serverHolds(), leg.Gift);
        ASSERT_NO_FATAL_FAILURE(follow(leg.Rest, 4));
        game.Wait(1);
        EXPECT_TRUE(GuideManager::IsWalkedThrough(leg.GuideIndex));
        EXPECT_EQ(PlayerData::Instance().Diamond(), 0);
    }
}

}  // namespace
}  // namespace threefold
