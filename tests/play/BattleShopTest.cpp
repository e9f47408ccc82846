/*
 * Plays the shop between battles through its real screens: cards dragged to the counter, goods
 * bought from the shelf, restocks and coins earned by video, and quits that must come back to the
 * same shelf. Each test enters the shop level with a chosen hand, acts by taps and drags, then
 * checks the run's coins, cards and equipment. What the shelf offers is not fixed, so a test that
 * buys copies the item first and works out its coins and expectations from that copy.
 */
#include <gmock/gmock.h>

#include <set>

#include "battle/run/PlayerArmyManager.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Text.h"
#include "support/RunDriver.h"
#include "ui/battle/shop/BattleShopList.h"
#include "ui/battle/shop/SellPrice.h"

namespace threefold {
namespace {

using testing::ElementsAre;

constexpr int SHOP_LEVEL = 4;
constexpr int SQUIRE = 110101, SCOUT = 110102, BULWARK = 110301;
constexpr int SWORD = 22101, BOW = 22102;
// Positions on the shelf: units stand at 0 to 5, equipment starts at 6, and the coin pack is at
// 11.
constexpr int FIRST_EQUIPMENT = 6, COIN_PACK = 11;

// Shelf() looks the list up at each call, so a test need not hold a reference across Enter or a
// quit, where the screen may be built anew. An index beyond the shelf makes Good() throw.
struct BattleShop : testing::Test {
    BattleShopList& Shelf() { return *game.Get<BattleShopList>("BattleShopList@Main"); }
    Node* Good(int index) { return Shelf().Cells().at(index)->GetNode(); }

    RunDriver game{{RunDriver::LOCAL_TEST}};
};

TEST_F(BattleShop, SellsEachCardOnceAndKeepsTheLastUnitInItsPlace) {
    const CardData kept{.IsInBattle = true, .Coord = {3, 1}, .UnitID = SQUIRE};
    // The squire stands in battle and the scout in hand with a bow, so selling the scout also
    // shows where a sold unit's equipment goes: to the end of the list, after the sword.
    game.Enter({.Level = SHOP_LEVEL, .Cards = {kept, {.UnitID = SCOUT, .Equipments = {BOW}}}, .Equipment = {SWORD}});
    const int coins = game.Run().Coin();
    const Node* counter = game.Get("Rct@Sell");
    const int forScout = SellPriceOf(TableUnitCard::Instance().GetData(SCOUT)->Price);
    const int forSword = SellPriceOf(TableEquipment::Instance().GetData(SWORD)->Price);

    game.Hold(game.UnitCardAt(1), counter);
    EXPECT_EQ(game.TextAt("Txt@SellPrice"), Format("+{0}", forScout));
    game.Screenshot("Selling");
    // A second pointer goes down and up elsewhere while the first still holds the scout. The sale
    // must wait for the first one's own release and then happen once.
    game.Press({5, 5}, 1);
    game.Release({5, 5}, 1);
    game.Release(game.PointOf(counter));
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(SWORD, BOW));

    game.Hold(game.EquipmentCardAt(0), counter);
    // Losing focus ends the drag with no release, and the sword held over the counter still counts
    // as sold. The coin total further down would show it if it were paid twice.
    game.App().SetFocus(false);
    game.Step(2);
    game.App().SetFocus(true);
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(BOW));

    // The squire is now the only unit, so this drag must pay nothing: the total holds the scout
    // and the sword alone, and the card keeps its battle flag and its cell.
    game.Drag(game.UnitCardAt(0), counter);
    EXPECT_EQ(game.Run().Coin(), coins + forScout + forSword);
    EXPECT_THAT(game.Run().CardList(), ElementsAre(testing::FieldsAre(true, kept.Coord, SQUIRE, testing::_)));
    // The pairs fit four fifths of the price, rounded to the nearest coin: 3 gives 2.4 and pays 2,
    // 6 gives 4.8 and pays 5.
    for (const auto& [price, paid] : {std::pair{1, 1}, {3, 2}, {5, 4}, {6, 5}, {10, 8}})
        EXPECT_EQ(SellPriceOf(price), paid);
}

TEST_F(BattleShop, ADoubleTapBuysOnceAndTooFewCoinsBuyNothing) {
    game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    const BattleGoodsItem unit = Shelf().Goods(0), piece = Shelf().Goods(FIRST_EQUIPMENT);
    // Twice the cost of both goods, so a second purchase by the double tap could be paid for and
    // would show. Buying each once leaves exactly half.
    game.Run().SetCoin(2 * (unit.GoodsPrice + piece.GoodsPrice));

    game.Tap(Good(0));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    game.Tap(Good(FIRST_EQUIPMENT));
    game.DoubleTap(game.Get("UIPanelEquipmentDetail/Btn@Click"));
    game.Tap(Good(0));
    EXPECT_FALSE(game.Find("UIPanelUnitDetail")) << "sold out";
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SQUIRE, unit.GoodsParam));
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(piece.GoodsParam));
    EXPECT_EQ(game.Run().Coin(), unit.GoodsPrice + piece.GoodsPrice);
    game.Screenshot("Bought");

    // One coin short of the price: the button that buys must not be there at all.
    game.Run().SetCoin(Shelf().Goods(FIRST_EQUIPMENT + 1).GoodsPrice - 1);
    game.Tap(Good(FIRST_EQUIPMENT + 1));
    EXPECT_FALSE(game.Find("UIPanelEquipmentDetail/Btn@Click"));
}

TEST_F(BattleShop, ATileCountsTheCopiesThatASaleAndAMergeLeave) {
    // The shop offers no unit of the third level.
    game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = BULWARK}}});
    const BattleGoodsItem unit = Shelf().Goods(0);
    // Reads the label afresh at each call, since the count changes with the hand while the shelf
    // stays the same.
    const auto copies = [&] { return Good(0)->FindBelow("Txt@Count")->GetComponent<Text>()->GetText(); };
    // With the bulwark first, the three recruits take places 1 to 3 in the hand. Selling one
    // leaves 2/3, and buying the tile's own unit brings it to 3/3.
    for (int i = 0; i < 3; ++i) PlayerArmyManager::Instance().Recruit(unit.GoodsParam);

    game.Drag(game.UnitCardAt(1), game.Get("Rct@Sell"));
    game.Wait(0.5f);
    EXPECT_EQ(copies(), "2/3");
    game.Run().SetCoin(unit.GoodsPrice);
    game.Tap(Good(0));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    EXPECT_EQ(copies(), "3/3");

    // With three copies in hand the same button leads to the upgrade offers instead of a purchase.
    // The merge uses up all three and leaves one different unit behind the bulwark.
    game.Tap(game.UnitCardAt(1));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    game.WaitFor("UIPanelUnitUpgrade");
    game.DoubleTap(game.Get("UIPanelUnitUpgrade/Offer0/Btn@Click"));
    game.Wait(0.5f);
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(BULWARK, testing::Ne(unit.GoodsParam)));
    EXPECT_EQ(copies(), "0/3");
    game.Screenshot("AfterAMerge");
}

TEST_F(BattleShop, ARestockKeepsToTheEarlyUnitsAndDoesNotReturnTheCoinPack) {
    game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    const int coins = game.Run().Coin();
    game.DoubleTap(Good(COIN_PACK));
    game.WatchVideo();
    EXPECT_EQ(game.Run().Coin(), coins + 500);

    std::set<int> offered;
    // Four restocks of six tiles give up to 24 draws. More than three different units must turn
    // up, so that the checks on level and race below don't pass on a shelf that hardly changes.
    for (int round = 0; round < 4; ++round) {
        game.Tap("UIPanelBattleShop/Btn@Change");
        game.WatchVideo();
        for (int i = 0; i < FIRST_EQUIPMENT; ++i) offered.insert(Shelf().Goods(i).GoodsParam);
    }
    EXPECT_GT(offered.size(), 3u);
    for (const int unitID : offered) {
        EXPECT_THAT(TableUnitCard::Instance().GetData(unitID)->Level, testing::AnyOf(1, 2));
        EXPECT_LE(TableUnitCard::Instance().GetData(unitID)->Race, 3);
    }
    EXPECT_TRUE(Shelf().Goods(COIN_PACK).IsSoldOut);

    // Entering afresh begins another run, and there the coin pack is on sale again.
    game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    EXPECT_FALSE(Shelf().Goods(COIN_PACK).IsSoldOut);
}

// The shop counts as won as it opens, and a quit in it comes back to it as it stood until the player leaves.
TEST_F(BattleShop, AQuitInItOpensItAgainWithWhatIsLeft) {
    game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    const auto shelves = [&] {
        std::vector<std::pair<int, bool>> goods;
        for (int i = 0; i < Shelf().Count(); ++i)
            goods.emplace_back(Shelf().Goods(i).GoodsParam, Shelf().Goods(i).IsSoldOut);
        return goods;
    };
    game.Tap("UIPanelBattleShop/Btn@Change");
    game.WatchVideo();
    const BattleGoodsItem unit = Shelf().Goods(0);
    // Just enough for the unit, so the purchase leaves 0 and the coin pack's 500 is the whole
    // balance expected after each quit.
    game.Run().SetCoin(unit.GoodsPrice);
    game.Tap(Good(0));
    game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
    game.DoubleTap(Good(COIN_PACK));
    game.WatchVideo();
    const auto left = shelves();
    ASSERT_TRUE(left[0].second && left[COIN_PACK].second);

    // The second quit starts from a restored shop, which shows that what was restored is saved
    // again and that the level is not counted a second time.
    for (int quit = 0; quit < 2; ++quit) {
        game.QuitAndContinue();
        ASSERT_TRUE(game.Find("UIPanelBattleShop"));
        EXPECT_EQ(shelves(), left);
        EXPECT_EQ(game.Run().CurLevelIndex(), SHOP_LEVEL + 1) << "won once";
        EXPECT_EQ(game.Run().Coin(), 500);
        EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SQUIRE, unit.GoodsParam));
    }
    game.Tap("Btn@Start");
    game.WaitForBattle();
    EXPECT_FALSE(game.Find("UIPanelBattleShop"));
    game.QuitAndContinue();
    EXPECT_FALSE(game.Find("UIPanelBattleShop")) << "the player has left it";
    EXPECT_EQ(game.Run().CurLevelIndex(), SHOP_LEVEL + 1);
}

}  // namespace
}  // namespace threefold
