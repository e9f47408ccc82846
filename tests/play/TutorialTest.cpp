#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "data/PlayerData.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Format.h"
#include "framework/flow/GuideManager.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/kernel/CodeManager.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"

namespace threefold {
namespace {

struct Tutorial : testing::Test {
    GameDriver game{{}, {.ScreenSize = {540, 960}}};

    Tutorial() { game.SkipToHome({.TutorialsDone = false}); }

    // Taps each step's spotlight, once it is sure that this lies on the control that the step is about.
    void Follow(std::string_view guide, const std::vector<std::string>& targets) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(targets[i]);
            const Ref<Node> step = game.WaitFor(Format("UIPanelGuide/{0}/Step{1}", guide, i));
            game.Wait(0.5f);
            game.Screenshot(Format("Tutorial/{0}{1}", guide, i));
            const Ref<Node> target = game.Get(targets[i]);
            EXPECT_LT(glm::distance(step->Find("Hole")->Position(), target->WorldRect().Center()), 1);
            EXPECT_FALSE(game.CanTap(game.Get("UIPanelMain/Btn@Settings")));
            game.Tap(step->FindBelow("Btn@Op"));
        }
    }

    void RestartAtHome() {
        game.Wait(0.5f);
        game.Restart();
        game.WaitForHome();
    }
};

TEST_F(Tutorial, LeadsThroughTreasuresAndThenHeroesOnce) {
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One", "Btn@Open/Focus", "Btn@OK", "Treasure@300001", "Hold",
                         "Btn@Equip", "BottomTab2"});
    EXPECT_FALSE(game.Find("UIPanelGuide") || game.Find("UIPanelTreasureDetail"));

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
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
    game.WaitFor("UIPanelTreasureObtain");

    RestartAtHome();
    EXPECT_EQ(PlayerData::Instance().GetTreasureCount(300001), 1);
    game.WaitFor("UIPanelGuide/Heroes/Step0");
}

TEST_F(Tutorial, StartsOverWhenTheHomeScreenIsLoadedAgain) {
    Follow("Treasures", {"BottomTab1"});
    ProcedureInit::EnterGame(true);
    game.WaitForHome();
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
}

TEST_F(Tutorial, LetsGoWhenItsSummonIsRefused) {
    game.Server().WithAccount(game.AccountName(),
                              [](standin::Account& account) { account.Profile->add_finishedguideindex(1); });
    Follow("Treasures", {"BottomTab1", "UIPanelTreasure/Btn@One"});
    game.WaitFor("Treasures/Step2");
    game.Tap("Step2/Btn@Op");
    EXPECT_FALSE(game.Find("UIPanelGuide"));
    EXPECT_FALSE(PlayerData::Instance().CheckGuide(1));
    game.Tap("BottomTab2");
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
    ASSERT_EQ(game.HandUnitIDs().size(), 1);
    EXPECT_EQ(TableUnitCard::Instance().GetData(game.HandUnitIDs()[0])->Level, 2);

    EXPECT_FALSE(BattleField::Instance().IsInBattle());
    finish(2);
    EXPECT_TRUE(BattleField::Instance().IsInBattle());
}

}  // namespace
}  // namespace threefold
