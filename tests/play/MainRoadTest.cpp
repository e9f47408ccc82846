/*
 * Plays the first chapter from a new player's first battle to the reward, through taps and drags,
 * and checks coins, cards, levels and diamonds on the way. The fixture's helpers build on each
 * other: units are merged and placed, the fight is fought and revived if lost, a reward is picked,
 * and this repeats up to a wanted level. Other tests lose on purpose and check what giving up,
 * quitting and reviving leave behind. Game state lives in singletons that the helpers read afresh.
 * The suite runs twice, with the server and in local mode.
 */
#include <gmock/gmock.h>

#include "battle/GameUtils.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "engine/render/Camera.h"
#include "support/RunDriver.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

// Level IDs derive from it: times 1000 plus the level's number, so the first level is 9001001.
constexpr int CHAPTER = 9001;

// Plays by taps and drags alone, in the plainest way; it only looks at the game's state to decide.
class MainRoad : public testing::TestWithParam<const char*> {
protected:
    static BattleData& Run() { return BattleData::Instance(); }
    static MapGrids& Map() { return *BattleField::Instance().Map(); }

    // Ends once the popup has gone, or fails after five seconds. A failed ASSERT leaves just this
    // helper, so callers that must not go on wrap the call in ASSERT_NO_FATAL_FAILURE. The double
    // tap also shows that an eager second tap does no harm to the choice, since callers count what
    // was gained.
    void Choose(const std::string& popup, const char* button = "Btn@Choose") {
        game.WaitFor(popup);
        game.Wait(1);
        game.Screenshot(popup);
        game.DoubleTap(game.Get(popup + "/" + button));
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Find(popup); }, 5));
    }

    // Through whatever a level opens with, to the board or the shop.
    void Arrive() {
        game.WaitForBattle();
        if (game.Find("UIPanelTreasureCheck")) game.Tap("UIPanelTreasureCheck/Btn@Close");
        if (game.Find("UIPanelBlessChoose")) Choose("UIPanelBlessChoose");
        for (const std::string gift : {"UIPanelUnitObtain", "UIPanelEquipmentObtain"})
            if (game.Find(gift)) Choose(gift, "Btn@OK");
        game.Wait(0.5f);
    }

    // Takes a card in the hand or a cell on the board, as both open the same detail panel.
    void Merge(const Node* holder) {
        const std::size_t cards = Run().CardList().size();
        game.Tap(holder);
        game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
        Choose("UIPanelUnitUpgrade", "Btn@Click");
        game.Screenshot("Merged");
        game.Wait(0.5f);
        // Three units become one, so 5 cards leave 3.
        ASSERT_EQ(Run().CardList().size(), cards - 2);
    }

    // The cell or the card of some unit that can be merged.
    Node* Mergeable() {
        // The board is searched before the hand. With nothing to merge in either, the result is
        // null, which ends the merging loop in Prepare.
        for (const MapCell* cell : Map().GetTakenCells(BattleCamp::Player))
            if (GameUtils::IsUpgradable(cell->MyUnit()->UnitID)) return cell->GetNode();
        const std::vector<int> hand = game.HandUnitIDs();
        const auto found = std::ranges::find_if(hand, GameUtils::IsUpgradable);
        return found == hand.end() ? nullptr : game.UnitCardAt(static_cast<int>(found - hand.begin()));
    }

    // Merging comes first, since it changes which cards and cells are left to work with. Placing
    // then stops when the hand is empty or the board has reached its limit.
    void Prepare() {
        while (const Node* holder = Mergeable()) ASSERT_NO_FATAL_FAILURE(Merge(holder));
        while (!game.HandUnitIDs().empty() && Map().PlayerCount() < Map().PlayerLimit()) {
            // An attack range of 1 counts as melee and goes to row 2; longer ranges go to row 1.
            const bool isMelee = GameUtils::GetDisplayAttr(game.HandUnitIDs().front()).AttackRange == 1;
            const int row = isMelee ? 2 : 1, count = Map().PlayerCount();
            const std::array columns{2, 3, 1, 4, 0, 5};
            // Takes the first free column from the middle outwards: with 2 and 3 taken, that is 1.
            // The result is dereferenced at once, so the row must still have a free cell.
            const int column = *std::ranges::find_if(columns, [&](int x) { return !game.UnitAt({x, row}); });
            game.Drag(game.UnitCardAt(0), game.Cell({column, row}));
            // Also keeps the loop finite: a card that did not land would leave the condition as it
            // was and be dragged again and again.
            ASSERT_EQ(Map().PlayerCount(), count + 1);
        }
        // A single pass, so each unit gets at most one piece, and the first card is used until
        // none are left.
        for (const MapCell* cell : Map().GetTakenCells(BattleCamp::Player))
            if (!Run().EquipmentList().empty()) game.Drag(game.EquipmentCardAt(0), cell->GetNode());
    }

    // True means won, judged by the absence of the revive offer. A fight that runs past 120
    // seconds is recorded as a failure but still returns, and without that offer it returns true.
    bool Fight() {
        game.DoubleTap(game.Get("UIPanelBattle/Btn@Start"));
        game.Wait(2.5f);
        game.Screenshot(Format("Level{0}", Run().CurLevelIndex() + 1));
        const auto isOver = [&] {
            return game.Find("UIPanelUnitChoose") || game.Find("UIPanelEquipmentChoose") || game.Find("UIPanelResult");
        };
        EXPECT_TRUE(game.WaitUntil(isOver, 120));
        return !game.Find("UIPanelResult/Gob@Revive");
    }

    void Revive() {
        const int level = Run().CurLevelIndex();
        game.Tap("UIPanelResult/Btn@Revive");
        game.WatchVideo();
        // A revive comes with a blessing to choose; Arrive takes it, and the level must be the
        // same as before the defeat.
        game.WaitFor("UIPanelBlessChoose");
        Arrive();
        ASSERT_EQ(Run().CurLevelIndex(), level);
    }

    void WinFight() {
        for (int tries = 1;; ++tries) {
            ASSERT_NO_FATAL_FAILURE(Prepare());
            // Any extra sound shifts the dice, so each revive brings help: the road must not hang on a lucky army.
            for (const MapCell* cell : Map().GetTakenCells(BattleCamp::Player))
                cell->MyUnit()->UnitAttr().ChangeAdditionAttr(AttrName::DamageAddition, 100 * (tries - 1));
            if (Fight()) return;
            // The eighth defeat ends the test, so there are at most seven revives. The help starts
            // at 0 on the first try, then 100, 200 and so on to 700.
            ASSERT_LT(tries, 8) << "level " << Run().CurLevelIndex() + 1 << " is too hard";
            Revive();
        }
    }

    void TakePick() {
        // Counts units and equipment together, so the check holds whichever of the two popups came
        // up.
        const auto owned = [] { return Run().CardList().size() + Run().EquipmentList().size(); };
        const std::size_t before = owned();
        game.Wait(1);
        const std::string popup = game.Find("UIPanelUnitChoose") ? "UIPanelUnitChoose" : "UIPanelEquipmentChoose";
        Choose(popup);
        // Checked before Arrive, which may accept further gifts and raise the count again.
        EXPECT_EQ(owned(), before + 1);
        Arrive();
    }

    // Stops on arrival at the given zero-based index, without fighting it: 4 means the fifth level
    // has just opened. The wrapped calls leave the loop on failure; otherwise a stuck level would
    // repeat for ever.
    void PlayUpTo(int levelIndex) {
        while (Run().CurLevelIndex() < levelIndex) {
            ASSERT_NO_FATAL_FAILURE(WinFight());
            ASSERT_NO_FATAL_FAILURE(TakePick());
        }
    }

    void SellAndBuy() {
        game.Screenshot("Shop");
        const int coins = Run().Coin();
        const std::size_t cards = Run().CardList().size();
        // The index comes from the whole card list, so the units must be shown as cards here and
        // not stand on the board.
        game.Drag(game.UnitCardAt(static_cast<int>(cards) - 1), game.Get("Rct@Sell"));
        game.Wait(0.5f);
        const int afterSale = Run().Coin();
        EXPECT_GT(afterSale, coins);
        EXPECT_EQ(Run().CardList().size(), cards - 1);

        const BattleShopList& shelf = *game.Get<BattleShopList>("BattleShopList@Main");
        const auto priceOf = [&](int good) { return shelf.Goods(good).GoodsPrice; };
        // Compares goods 0 to 5 by price and yields the index, not the price; the first one wins a
        // tie.
        const int cheapestUnit = std::ranges::min({0, 1, 2, 3, 4, 5}, {}, priceOf);
        game.Tap(shelf.Cells().at(cheapestUnit)->GetNode());
        Choose("UIPanelUnitDetail", "Btn@Click");
        game.Wait(0.5f);
        EXPECT_EQ(Run().CardList().size(), cards);
        EXPECT_EQ(Run().Coin(), afterSale - priceOf(cheapestUnit));
    }

    void QuitAndContinue() {
        // A copy, since the run is loaded anew after the restart and a reference could not serve
        // as the earlier state.
        const std::vector<CardData> army = Run().CardList();
        const int level = Run().CurLevelIndex(), coins = Run().Coin(), exp = Run().Exp();
        game.Wait(1);
        game.Restart();
        game.WaitForHome();
        // An open run continues straight from this button, with no hero to choose.
        game.Tap("UIPanelChapter/Btn@Start");
        Arrive();
        EXPECT_EQ(std::tuple(Run().CurLevelIndex(), Run().Coin(), Run().Exp()), std::tuple(level, coins, exp));
        EXPECT_EQ(Run().CardList(), army);
    }

    // The home screen's tutorials have tests of their own.
    static void SkipHomeTutorials() {
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    }

    // Against the chapter's boss with a single unit.
    void LoseFight() {
        while (Map().PlayerCount() > 1)
            game.Drag(Map().GetTakenCells(BattleCamp::Player).front()->GetNode(), game.Get("UnitOpList@Main"));
        // Fails when the lone unit wins, as the caller goes on to revive.
        ASSERT_FALSE(Fight());
    }

    // The parameter is the settings line that the game starts with.
    RunDriver game{{GetParam()}};
};

TEST_P(MainRoad, ANewPlayerPlaysThroughTheFirstChapter) {
    Arrive();
    SkipHomeTutorials();
    ASSERT_EQ(Run().CurChapterID(), CHAPTER);
    game.Screenshot("FirstLevel");
    EXPECT_TRUE(game.Find("UIPanelHints/TapUnit"));
    ASSERT_NO_FATAL_FAILURE(Merge(game.UnitCardAt(0)));
    EXPECT_TRUE(game.Find("UIPanelHints/PlaceMergedUnit"));
    Prepare();
    EXPECT_TRUE(game.Find("UIPanelHints/Start"));

    const int coins = Run().Coin();
    ASSERT_TRUE(Fight());
    const DataLevel& first = *TableLevel::Instance().GetData(CHAPTER * 1000 + 1);
    // The coins grow by the level's fixed amount and by those gathered in the fight.
    EXPECT_EQ(Run().Coin(), coins + first.Coin + Run().BattleCoin);
    EXPECT_EQ(Run().Exp(), first.Exp);
    const int rerolls = PlayerData::Instance().ChangeUnitChance();
    game.Tap("UIPanelUnitChoose/Btn@Change");
    // The reroll replaces the offer, so the pick still adds just one item, and the chance is used
    // up.
    TakePick();
    EXPECT_EQ(PlayerData::Instance().ChangeUnitChance(), rerolls - 1);

    game.Tap("TabButton@SpeedUp");
    // Index 4 is a shop, left by its start button without a fight, which leads to index 5. Index 8
    // is a shop too, closed by its own button.
    ASSERT_NO_FATAL_FAILURE(PlayUpTo(4));
    SellAndBuy();
    game.DoubleTap(game.Get("UIPanelBattle/Btn@Start"));
    Arrive();
    ASSERT_EQ(Run().CurLevelIndex(), 5);
    ASSERT_NO_FATAL_FAILURE(PlayUpTo(7));
    QuitAndContinue();
    ASSERT_NO_FATAL_FAILURE(PlayUpTo(8));
    game.Tap("UIPanelBattleShop/Btn@Close");
    Arrive();
    ASSERT_NO_FATAL_FAILURE(LoseFight());
    Revive();

    const int diamonds = PlayerData::Instance().Diamond();
    const DataChapter& chapter = *TableChapter::Instance().GetData(CHAPTER);
    // The first victory pays twice the plain sum: 10 levels at 5 gems would give 100. The advert
    // then doubles that, so the balance ends 200 higher.
    const int firstPass = 2 * chapter.LevelCount * chapter.VictoryGem;
    const auto topBar = [this] { return std::pair(game.TextAt("Txt@PlayerGrade"), game.TextAt("Txt@Exp")); };
    // Read before the fight, to show that the bar does not move on behind the result panel.
    const auto wonWith = topBar();
    ASSERT_NO_FATAL_FAILURE(WinFight());
    game.Wait(1);
    EXPECT_EQ(topBar(), wonWith) << "behind the victory, the bar shows the run that was won";
    EXPECT_EQ(PlayerData::Instance().Diamond(), diamonds + firstPass);
    game.DoubleTap(game.Get("UIPanelResult/Btn@Double"));
    game.Tap(game.WaitFor("TestAdvert/Btn@Continue"));
    game.Wait(0.5f);
    EXPECT_FALSE(game.Find("UIPanelResult/Btn@Get") && game.CanTap(game.Get("UIPanelResult/Btn@Get")))
        << "the video has closed, and the double is paid or still covers the screen";
    game.WaitForHome();

    game.Restart();
    game.WaitForHome();
    // Read after a restart, so this is the stored balance and not one that was merely shown.
    EXPECT_EQ(PlayerData::Instance().Diamond(), diamonds + 2 * firstPass);
    EXPECT_TRUE(PlayerData::Instance().IsChapterUnlocked(CHAPTER));
}

TEST_P(MainRoad, GivingUpPaysOnceForTheLevelsPassedAndEndsTheRun) {
    Arrive();
    SkipHomeTutorials();
    ASSERT_NO_FATAL_FAILURE(PlayUpTo(1));
    const int diamonds = PlayerData::Instance().Diamond();
    game.Tap("UIPanelBattle/Btn@Start");
    // Each unit deals itself a blow far beyond its health, which makes the defeat certain and
    // quick.
    for (BattleUnit* unit : Map().GetUnitsInPlacable()) unit->GetHurt(unit, 1000000, DamageType::Real);
    game.WaitFor("UIPanelResult");
    // Giving up is not offered at once; the button shows after a delay, hence the two seconds.
    EXPECT_FALSE(game.Find("UIPanelResult/Btn@No"));
    game.Wait(2);
    game.Tap("UIPanelResult/Btn@No");
    game.Wait(2);
    game.Tap("UIPanelResult/Btn@Get");
    game.WaitForHome();

    game.Restart();
    game.WaitForHome();
    EXPECT_EQ(PlayerData::Instance().Diamond(), diamonds + TableChapter::Instance().GetData(CHAPTER)->FailGem);
    game.Tap("UIPanelChapter/Btn@Start");
    game.Tap("UIPanelHeroChoose/Btn@Choose");
    Arrive();
    // The old run is over: a hero had to be chosen again, and the level index is back at 0.
    EXPECT_EQ(Run().CurLevelIndex(), 0);
}

// What a defeat offers outlives a quit: the revive, for its advert, or giving the run up.
TEST_P(MainRoad, ADefeatComesBackAfterAQuitUntilItIsRevivedOrGivenUp) {
    Arrive();
    SkipHomeTutorials();
    ASSERT_NO_FATAL_FAILURE(PlayUpTo(1));
    const int diamonds = PlayerData::Instance().Diamond();
    // Quits while the revive offer is on screen, then continues the run. The offer must be there
    // again, on the same second level.
    const auto loseAndQuit = [&] {
        game.Tap("UIPanelBattle/Btn@Start");
        for (BattleUnit* unit : Map().GetUnitsInPlacable()) unit->GetHurt(unit, 1000000, DamageType::Real);
        game.WaitFor("UIPanelResult/Gob@Revive");
        game.Wait(1);
        game.Restart();
        game.WaitForHome();
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
        game.Screenshot("DefeatAfterQuit");
        EXPECT_TRUE(game.Find("UIPanelResult/Gob@Revive"));
        EXPECT_EQ(Run().CurLevelIndex(), 1);
    };
    loseAndQuit();
    ASSERT_NO_FATAL_FAILURE(Revive());
    loseAndQuit();
    game.Wait(2);
    game.Tap("UIPanelResult/Btn@No");
    game.Wait(2);
    game.Tap("UIPanelResult/Btn@Get");
    game.WaitForHome();
    // Two defeats, one of them revived, still pay a single FailGem, for the run that was given up.
    EXPECT_EQ(PlayerData::Instance().Diamond(), diamonds + TableChapter::Instance().GetData(CHAPTER)->FailGem);

    game.Restart();
    game.WaitForHome();
    EXPECT_FALSE(game.Find("UIPanelResult"));
}

// Given up on the first level, the player has won nothing, and a tap that follows plays no advert to double it.
TEST_P(MainRoad, GivingUpWithNothingWonOffersNoDoubling) {
    Arrive();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    game.DoubleTap(game.Get("UIPanelBattle/Btn@Start"));
    for (BattleUnit* unit : Map().GetUnitsInPlacable()) unit->GetHurt(unit, 1000000, DamageType::Real);
    game.WaitFor("UIPanelResult/Btn@Revive");
    game.Wait(2);
    game.Tap("UIPanelResult/Btn@No");
    // Where the doubling stands beside the collecting.
    const Rect buttons = ScreenRectOf(*game.WaitFor("UIPanelResult/Gob@Reward/Horizontal"));
    // Aims at 80 percent of the row's width: between 100 and 600 that is 500, on the right where
    // the doubling would stand. The tap goes by position because the button should not exist.
    game.TapAt({glm::mix(buttons.Min.x, buttons.Max.x, 0.8f), buttons.Center().y});
    game.Wait(1);
    game.Screenshot("GivenUpWithNothing");
    EXPECT_FALSE(game.Find("TestAdvert"));
    EXPECT_FALSE(game.Find("UIPanelResult/Btn@Double"));
    EXPECT_EQ(game.TextAt("UIPanelResult/Txt@NormalReward"), "+0");
    game.Tap("UIPanelResult/Btn@Get");
    game.WaitForHome();
}

// The case's index picks its readable name: 0 is the run with the server, 1 the local one.
INSTANTIATE_TEST_SUITE_P(, MainRoad, testing::Values("GameSettings.IsLocalTest=false", RunDriver::LOCAL_TEST),
                         [](const auto& test) { return test.index == 0 ? "WithTheServer" : "LocalTest"; });

}  // namespace
}  // namespace threefold
