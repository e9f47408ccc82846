/*
 * Plays the tutorials through the real user interface and checks which step shows up after quits,
 * reloads, refusals and account changes. Follow is the shared walker: it waits for a guide's step
 * panel by number, compares its spotlight with the named control and taps through. The home screen
 * guides run on a GameDriver with tutorials left open, the first battle on a RunDriver. Progress
 * is judged after a restart in most tests, so what they compare has to come from what the game or
 * server kept. PlayerData, GuideManager and BattleField are singletons that the tests read
 * directly beside the screen.
 */
#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Format.h"
#include "framework/flow/GuideManager.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/kernel/CodeManager.h"
#include "sdk/core/KWSDKManager.h"
#include "standin/device/DeviceSettings.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"

namespace threefold {
namespace {

// Taps each step's spotlight from step `first` on, once it is sure that this lies on the control that the step is
// about.
void Follow(GameDriver& game, std::string_view guide, const std::vector<std::string>& targets, int first = 0) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i]);
        // The index in targets is counted on from first, so with first = 4 the third target is
        // expected under Step6. A wrong first waits for a panel that may never come.
        const Ref<Node> step = game.WaitFor(Format("UIPanelGuide/{0}/Step{1}", guide, first + i));
        game.Wait(0.5f);
        game.Screenshot(Format("Tutorial/{0}{1}", guide, first + i));
        const Ref<Node> target = game.Get(targets[i]);
        // Hole is the cut-out of the step panel; its position has to fall within one unit of the
        // control's centre, so a layout change that moves the control but not the spotlight fails
        // here.
        EXPECT_LT(glm::distance(step->Find("Hole")->Position(), target->WorldRect().Center()), 1);
        // The settings button stands for the rest of the home screen: while a step is up, a
        // control outside the spotlight must not take a tap.
        EXPECT_FALSE(game.CanTap(game.Get("UIPanelMain/Btn@Settings")));
        // The tap goes to the step's own button, not to the target, so the guide itself has to
        // pass the press on to the control below.
        game.Tap(step->FindBelow("Btn@Op"));
    }
}

// Starts at the home screen with the tutorials still to be done. The driver is a member, so it is
// ready before the constructor body uses it.
struct Tutorial : testing::Test {
    GameDriver game{{}, {.ScreenSize = {540, 960}}};

    Tutorial() { game.SkipToHome({.TutorialsDone = false}); }

    void Follow(std::string_view guide, const std::vector<std::string>& targets, int first = 0) {
        // The qualification is needed: the member's name hides the free function, and an
        // unqualified call would not find it.
        threefold::Follow(game, guide, targets, first);
    }

    void RestartAtHome() {
        game.Wait(0.5f);
        game.Restart();
        game.WaitForHome();
    }
};

TEST_F(Tutorial, LeadsThroughTreasuresAndThenHeroesOnce) {
    // Eight targets, so this walks Step0 to Step7, from opening the tab to leaving it again.
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One", "Btn@Open/Focus", "Btn@OK", "Treasure@300001", "Hold",
                         "Btn@Equip", "BottomTab2"});
    EXPECT_FALSE(game.Find("UIPanelGuide") || game.Find("UIPanelTreasureDetail"));

    // The Heroes guide is followed after a restart, from its Step0, once Treasures is finished.
    RestartAtHome();
    Follow("Heroes", {"BottomTab0", "UIPanelHero/Btn@One", "Btn@Open/Focus", "Btn@OK", "Hero@400002",
                      "UIPanelHero/Intro", "Btn@LevelUp"});
    EXPECT_FALSE(game.Find("UIPanelGuide"));

    RestartAtHome();
    EXPECT_FALSE(game.Find("UIPanelGuide"));
    const PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.TreasureSlotIDs()[0], 300001);
    EXPECT_TRUE(player.HasHero(400002));
    EXPECT_EQ(player.Diamond(), 0);
}

TEST_F(Tutorial, StartsOverAfterQuittingUntilItsSummonIsGranted) {
    Follow("Treasures", {"BottomTab1"});
    RestartAtHome();
    // Step0 was tapped before the quit, yet the default first = 0 expects it again: progress short
    // of the summon is not kept.
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
    game.WaitFor("UIPanelTreasureObtain");
}

// Each leg is followed from its first step and then quit; once the draw is granted, the chest cannot come back, but
// what comes after it must: the treasure is equipped and the hero unlocked.
TEST_F(Tutorial, GoesOnFromTheCollectionAfterAQuitOnTheChest) {
    // One stretch of a guide between two quits. First is the step at which the guide must resume,
    // which need not follow the last step tapped: after Step0 and Step1 the next leg begins at
    // Step4, as the two chest steps between are skipped.
    struct Leg {
        int First;
        std::vector<std::string> Targets;
        std::string Before;  // What the quit waits for.
    };
    const std::pair<const char*, std::vector<Leg>> guides[] = {
        {"Treasures",
         {{0, {"BottomTab1", "UIPanelTreasure/Btn@One"}, "UIPanelTreasureObtain/Btn@Open"},
          {4, {"Treasure@300001", "Hold", "Btn@Equip"}, "Treasures/Step7"},
          {7, {"BottomTab2"}, "UIPanelChapter"}}},
        {"Heroes",
         {{0, {"BottomTab0", "UIPanelHero/Btn@One"}, "UIPanelHeroObtain/Btn@Open"},
          {4, {"Hero@400002", "UIPanelHero/Intro", "Btn@LevelUp"}, "UIPanelHero"}}},
    };
    for (const auto& [guide, legs] : guides) {
        for (const Leg& leg : legs) {
            Follow(guide, leg.Targets, leg.First);
            game.WaitFor(leg.Before);
            // Quits only after Before has appeared, so the leg's last tap has had its effect by
            // then.
            RestartAtHome();
        }
    }
    EXPECT_FALSE(game.Find("UIPanelGuide"));
    const PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.TreasureSlotIDs()[0], 300001);
    // Exactly one: resuming after the quit must not grant the draw a second time.
    EXPECT_EQ(player.GetTreasureCount(300001), 1);
    EXPECT_TRUE(player.HasHero(400002));
    EXPECT_EQ(player.Diamond(), 0);
}

TEST_F(Tutorial, StartsOverWhenTheHomeScreenIsLoadedAgain) {
    Follow("Treasures", {"BottomTab1"});
    // Loads the home screen again within the running game, without the restart that the other
    // tests use.
    ProcedureInit::EnterGame(true);
    game.WaitForHome();
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
}

TEST_F(Tutorial, LetsGoWhenItsSummonIsRefused) {
    // Marks guide 1 finished on the server alone, so that the device still shows the guide while
    // the server turns its summon down.
    game.Server().WithAccount(game.AccountName(),
                              [](standin::Account& account) { account.Profile->add_finishedguideindex(1); });
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
    game.WaitFor("Treasures/Step2");
    game.Tap("Step2/Btn@Op");
    EXPECT_FALSE(game.Find("UIPanelGuide"));
    // The refused guide closes without being recorded as finished on the device.
    EXPECT_FALSE(PlayerData::Instance().CheckGuide(1));
    game.Tap("BottomTab2");
}

// Each account on a device goes on with its own guides: one that has walked them all is shown none of another's, and
// the other, signed in again, goes on from its own step.
TEST(GuideRecord, StaysWithTheAccountThatWalkedIt) {
    GameDriver game{{}, {.ScreenSize = {540, 960}}};
    const auto signInAlice = [] { standin::DeviceSettings::Instance().SignInPlayer = "alice"; };
    signInAlice();
    game.SkipToHome({.TutorialsDone = false}, [&](standin::Account&) { signInAlice(); });
    const std::string alice = game.AccountName();
    Follow(game, "Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
    game.WaitFor("UIPanelTreasureObtain/Btn@Open");
    game.Wait(0.5f);

    KWSDKManager::Instance().Logout();
    game.Restart();
    game.Tap(game.WaitFor("Btn@Yes"));
    game.SkipToHome({});
    // An assertion, since the check below would prove nothing if the same account had signed in
    // again.
    ASSERT_NE(game.AccountName(), alice);
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelGuide")) << "a guide that this account has walked through is shown again";

    KWSDKManager::Instance().Logout();
    game.Restart();
    signInAlice();
    game.WaitForHome();
    ASSERT_EQ(game.AccountName(), alice);
    // Alice quit on the chest after Step1, so her guide resumes at Step4, and the four targets run
    // to Step7.
    Follow(game, "Treasures", {"Treasure@300001", "Hold", "Btn@Equip", "BottomTab2"}, 4);
    EXPECT_EQ(PlayerData::Instance().TreasureSlotIDs()[0], 300001);
}

// A new player starts in the first level, and a quit there goes back into it until it is won.
TEST(FirstBattleGuide, ComesBackAfterAQuitUntilItsLevelIsWon) {
    RunDriver game;
    game.WaitForBattle();
    game.Tap(game.UnitCardAt(0));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    game.WaitFor("UIPanelUnitUpgrade");
    game.Restart();
    // Accepts either screen, so that landing at home is reported by the checks below and not as a
    // mere timeout.
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelBattle") || game.Find("UIPanelMain"); }));
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelMain") || game.Find("UIPanelGuide"));
    ASSERT_TRUE(game.Find("UIPanelBattle"));
    EXPECT_EQ(std::pair(RunDriver::Run().CurChapterID(), RunDriver::Run().CurLevelIndex()),
              std::pair(PlayerData::FIRST_CHAPTER_ID, 0));
    EXPECT_FALSE(GuideManager::IsWalkedThrough(0));

    // The upgrade panel that was open at the quit may be shown again; it is dismissed before units
    // are dragged.
    if (game.Find("UIPanelUnitUpgrade")) game.DoubleTap(game.Get("UIPanelUnitUpgrade/Btn@Click"));
    game.Wait(0.5f);
    const MapGrids& map = *BattleField::Instance().Map();
    // Card 0 is taken on every pass because the hand closes up as cards leave it. Units go to
    // columns 1, 2 and so on in row 2, until the hand is empty or the map holds its limit.
    for (int column = 1; !game.HandUnitIDs().empty() && map.PlayerCount() < map.PlayerLimit(); ++column)
        game.Drag(game.UnitCardAt(0), game.Cell({column, 2}));
    game.DoubleTap(game.Get("UIPanelBattle/Btn@Start"));
    game.Wait(0.5f);
    for (BattleUnit* unit : map.GetAllUnits())
        if (unit->Camp == BattleCamp::Opponent) unit->GetHurt(unit, 1000000, DamageType::Real);
    game.WaitFor("UIPanelUnitChoose", 10);
    EXPECT_TRUE(GuideManager::IsWalkedThrough(0));
    game.Wait(0.5f);
    game.Restart();
    game.WaitForHome();
    game.WaitFor("UIPanelGuide/Treasures/Step0");
}

// The tap on a unit only leads to the merge that the hint asks for.
TEST(FirstBattleGuide, ShowsTheMergeHintAgainUntilTheMerge) {
    RunDriver game;
    game.WaitForBattle();
    game.Wait(1);
    ASSERT_TRUE(game.Find("UIPanelHints/TapUnit"));
    game.Tap(game.UnitCardAt(0));
    game.WaitFor("UIPanelUnitDetail");
    EXPECT_FALSE(game.Find("UIPanelHints/TapUnit"));
    game.Restart();
    game.WaitForBattle();
    game.Wait(1);
    game.Screenshot("HintAfterQuit");
    EXPECT_TRUE(game.Find("UIPanelHints/TapUnit")) << "the hint and its hand come back";

    game.Tap(game.UnitCardAt(0));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    game.DoubleTap(game.WaitFor("UIPanelUnitUpgrade/Btn@Click"));
    // Waits for the panel to close before quitting, so that the merge is done when the game
    // restarts.
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelUnitUpgrade"); }));
    game.Wait(0.5f);
    game.Restart();
    game.WaitForBattle();
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelHints/TapUnit"));
}

// The seed of the game changes with each start, so a hand dealt again after a quit would differ.
TEST(FirstBattleGuide, DealsItsStartingHandOnceThroughQuits) {
    RunDriver game;
    game.WaitForBattle();
    const std::vector<int> hand = game.HandUnitIDs();
    ASSERT_EQ(hand.size(), 3);
    // Quits at once, after one second and after three; every hand is compared with the first one,
    // not with the one before.
    for (const float played : {0.f, 1.f, 3.f}) {
        SCOPED_TRACE(played);
        game.Wait(played);
        game.Restart();
        game.WaitForBattle();
        EXPECT_EQ(game.HandUnitIDs(), hand);
    }
}

// Nothing starts the guide through a first battle, so its script is walked here over a real one.
TEST(FirstBattleGuide, PressesTheBattleScreensOwnControls) {
    constexpr int SQUIRE = 110101;
    RunDriver game{{RunDriver::LOCAL_TEST}};
    game.Enter({.Cards = {{.UnitID = SQUIRE},
                          {.UnitID = SQUIRE},
                          {.UnitID = SQUIRE},
                          {.IsInBattle = true, .Coord = {2, 1}, .UnitID = SQUIRE}}});
    const auto script = CodeManager::Instance().Create<GuideProcedureBase>("GuideProcedure001");
    ASSERT_TRUE(script);
    // Reports a step as done straight to the script, which then has to operate the battle screen,
    // and leaves half a second for the result.
    const auto finish = [&](int step) {
        script->OnGuideStepDone(step);
        game.Wait(0.5f);
    };

    finish(4);
    EXPECT_TRUE(game.Find("UIPanelUnitDetail"));
    EXPECT_TRUE(game.Find("UIPanelBattle/Content/Gob@BtnOpMask")) << "the guide keeps the screen's buttons to itself";
    finish(5);
    EXPECT_TRUE(game.Find("UIPanelUnitUpgrade"));
    finish(6);
    // The three cards in hand have become a single one of level 2.
    ASSERT_EQ(game.HandUnitIDs().size(), 1);
    EXPECT_EQ(TableUnitCard::Instance().GetData(game.HandUnitIDs()[0])->Level, 2);

    EXPECT_FALSE(BattleField::Instance().IsInBattle());
    // Step 2 comes last here, out of number order, because it starts the battle; the check above
    // shows that none was running before it.
    finish(2);
    EXPECT_TRUE(BattleField::Instance().IsInBattle());
}

}  // namespace
}  // namespace threefold
