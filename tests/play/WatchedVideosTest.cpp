#include <gmock/gmock.h>

#include <functional>

#include "battle/field/BattleField.h"
#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

constexpr int SHOP_LEVEL = 4, SQUIRE = 110101;
constexpr int COIN_PACK = 11, PACK_COINS = 500;
constexpr int WATCH_TWO_VIDEOS = 7;

// A player whose game dies as the advert service grants a video's reward, before the player taps on: the advert
// shows "Reward earned!" and waits.
struct WatchedVideos : testing::Test {
    // A frame after the grant: what it sent has gone out, and no answer has come back.
    void KillOnRewardEarned(const std::function<void()>& atDeath = [] {}) {
        game.WaitFor("TestAdvert/Btn@Continue");
        game.Step();
        atDeath();
        game.Restart();
    }

    void EnterShop() {
        game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.WaitFor("BattleShopList@Main");
        game.Wait(0.5f);
    }

    void Continue() {
        game.WaitForHome();
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
    }

    BattleShopList& Shelf() { return *game.Get<BattleShopList>("BattleShopList@Main"); }

    std::vector<int> Goods() {
        std::vector<int> goods;
        for (int i = 0; i < Shelf().Count(); ++i) goods.push_back(Shelf().Goods(i).GoodsParam);
        return goods;
    }

    // What the server has counted of the videos today, and the run's coins that it holds.
    int VideosCounted() {
        int counted = 0;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            counted = account.Today.TaskProgress[WATCH_TWO_VIDEOS];
        });
        return counted;
    }

    int ServerCoins() {
        int coins = 0;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            coins = static_cast<int>(account.Coins[static_cast<int>(BattleModeType::Chapter)]);
        });
        return coins;
    }

    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
};

TEST_F(WatchedVideos, AShopRestockOutlivesAKillAndIsDrawnOnce) {
    EnterShop();
    const std::vector<int> stocked = Goods();
    game.Tap("UIPanelBattleShop/Btn@Change");
    KillOnRewardEarned([] { EXPECT_TRUE(BattleChapter::Instance().Shop->IsVideoDue) << "its answer is still out"; });
    Continue();
    ASSERT_TRUE(game.Find("UIPanelBattleShop"));
    const std::vector<int> restocked = Goods();
    EXPECT_NE(restocked, stocked) << "the restock that the advert earned is drawn";
    EXPECT_FALSE(BattleChapter::Instance().Shop->IsVideoDue);
    EXPECT_EQ(VideosCounted(), 1);

    game.Restart();
    Continue();
    EXPECT_EQ(Goods(), restocked) << "and drawn once";
    EXPECT_EQ(VideosCounted(), 1);
}

TEST_F(WatchedVideos, AShopCoinPackOutlivesAKillAndPaysOnce) {
    EnterShop();
    const int coins = game.Run().Coin();
    game.DoubleTap(Shelf().Cells().at(COIN_PACK)->GetNode());
    KillOnRewardEarned();
    for (int start = 0; start < 2; ++start) {
        Continue();
        ASSERT_TRUE(game.Find("UIPanelBattleShop"));
        EXPECT_TRUE(Shelf().Goods(COIN_PACK).IsSoldOut);
        EXPECT_EQ(game.Run().Coin(), coins + PACK_COINS);
        EXPECT_EQ(ServerCoins(), coins + PACK_COINS);
        EXPECT_EQ(VideosCounted(), 1);
        game.Restart();
    }
}

TEST_F(WatchedVideos, AReviveOutlivesAKillAndComesOnce) {
    game.Enter({.Level = 1, .Cards = {{.UnitID = SQUIRE}}});
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    BattleField::Instance().DelOver(false);
    game.Tap(game.WaitFor("UIPanelResult/Btn@Revive"));
    KillOnRewardEarned();
    Continue();
    EXPECT_FALSE(game.Find("UIPanelResult")) << "the defeat is revived";
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
    game.Wait(1);
    game.Restart();
    Continue();
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_FALSE(game.Find("UIPanelBlessChoose")) << "revived once";
    EXPECT_EQ(game.Run().BlessList().size(), 1);
}

TEST_F(WatchedVideos, TheDailyDiamondsOutliveAKillAndArePaidOnce) {
    game.SkipToHome({.PassedChapters = 1});
    game.Wait(1);
    const int diamonds = PlayerData::Instance().Diamond();
    game.Tap("UIPanelMain/Btn@DailyDiamond");
    KillOnRewardEarned();
    for (int start = 0; start < 2; ++start) {
        game.WaitForHome();
        game.Wait(1);
        EXPECT_EQ(PlayerData::Instance().Diamond(), diamonds + 200);
        EXPECT_FALSE(game.Find("UIPanelMain/Btn@DailyDiamond/Badge"));
        EXPECT_EQ(VideosCounted(), 1);
        game.Restart();
    }
}

// The same shop, with the game dying right after a purchase, before the run's uploads would have sent it.
using KilledInAShop = WatchedVideos;

TEST_F(KilledInAShop, KeepsBothOfTwoPurchasesWithTheirPayment) {
    EnterShop();
    game.Server().WithAccount(game.AccountName(), [](standin::Account& account) {
        account.Coins[static_cast<int>(BattleModeType::Chapter)] = 1000;
    });
    game.Run().SetCoin(1000);
    game.Wait(1);
    const size_t cards = game.Run().CardList().size();
    // The second comes within the uploads' cool-down after the first.
    for (const int cell : {0, 1}) {
        game.Tap(Shelf().Cells().at(cell)->GetNode());
        game.Tap(game.WaitFor("UIPanelUnitDetail/Btn@Click"));
        ASSERT_TRUE(game.WaitUntil([&] { return Shelf().Goods(cell).IsSoldOut; }));
    }
    // Each is booked as it is bought, and the second's change of the coins may still wait behind the first's answer:
    // the next start sends it again.
    const int coins = game.Run().Coin();
    game.Step();
    game.Restart();
    Continue();
    ASSERT_TRUE(game.Find("UIPanelBattleShop"));
    EXPECT_TRUE(Shelf().Goods(0).IsSoldOut && Shelf().Goods(1).IsSoldOut);
    EXPECT_EQ(game.Run().CardList().size(), cards + 2) << "each unit paid for is in the hand";
    EXPECT_EQ(game.Run().Coin(), coins);
    EXPECT_EQ(ServerCoins(), coins);
}

}  // namespace
}  // namespace threefold
