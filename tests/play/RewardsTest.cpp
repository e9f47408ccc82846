/*
 * Drives the game from a home screen with 100 diamonds and checks that the diamond counter keeps
 * its old number while a gain is in flight and shows the new total afterwards. One test hands out
 * a reward panel on the spot, the other enters the home procedure with a gain still waiting to
 * fly.
 */
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/canvas/Text.h"
#include "framework/dialogs/UIPanelReward.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/UIUtils.h"
#include "support/GameDriver.h"

namespace threefold {
namespace {

struct Rewards : testing::Test {
    GameDriver game;

    Rewards() { game.SkipToHome({.Diamonds = 100}); }

    std::string ShownDiamonds() { return game.Get<Text>("UIPanelMain/ResBar@Diamond/Count")->GetText(); }
};

TEST_F(Rewards, ShowTheirDetailsAndThenFlyIntoTheCounter) {
    // The cells follow this order, and the 50 of item 101 takes the counter from 100 to 150.
    UIUtils::GetReward({{400002, 3}, {300001, 1}, {101, 50}});
    for (const auto& [cell, popup] :
         {std::pair("RewardCell[0]", "UIPanelHeroDetail"), std::pair("RewardCell[1]", "UIPanelTreasureDetail")}) {
        game.Wait(0.3f);
        game.Tap(Format("UIPanelReward/{0}", cell));
        game.Wait(0.4f);
        game.Screenshot(Format("Rewards/{0}", popup));
        game.Tap(Format("{0}/Btn@Close", popup));
    }
    game.Tap("UIPanelReward/Btn@OK");
    game.Wait(0.5f);
    game.Screenshot("Rewards/Flight");
    EXPECT_EQ(ShownDiamonds(), "100");
    game.Wait(2);
    EXPECT_EQ(ShownDiamonds(), "150");
}

TEST_F(Rewards, WonInBattleFlyInOnceOnComingHome) {
    PlayerData& player = PlayerData::Instance();
    player.SetDiamond(130);
    // The 130 already includes these 30, so the counter starts at 130 - 30 = 100.
    player.SetDiamondToFly(30);
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>(true);
    game.WaitForHome();
    game.Screenshot("Rewards/ComingHome");
    EXPECT_EQ(ShownDiamonds(), "100");
    game.Wait(2);
    EXPECT_EQ(ShownDiamonds(), "130");
    // Nothing is left over to fly a second time.
    EXPECT_EQ(player.DiamondToFly(), 0);
}

}  // namespace
}  // namespace threefold
