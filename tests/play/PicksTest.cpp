/*
 * Plays through the choices a run offers: units, equipment, merges and blessings. Most tests bring
 * a run to its offer, read the ids from the visible cells, re-roll or quit, and compare the ids
 * again before taking one. What is on offer has to survive a quit unchanged, a paid re-roll has to
 * stand, and a choice has to count once. Offers are random, so tests compare them with what was
 * read earlier or with rules that hold for each draw. The last two tests open the blessing panels
 * in an arena without a run.
 */
#include <gmock/gmock.h>

#include <set>

#include "battle/bonus/BlessManager.h"
#include "battle/field/BattleField.h"
#include "battle/run/BattleChapter.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Json.h"
#include "engine/storage/SaveFile.h"
#include "framework/helpers/BQUtils.h"
#include "standin/device/Device.h"
#include "standin/server/Account.h"
#include "support/Arena.h"
#include "support/RunDriver.h"
#include "support/ServerRuns.h"
#include "ui/battle/blessings/BlessCells.h"
#include "ui/battle/blessings/UIPanelBlessChoose.h"
#include "ui/battle/blessings/UIPanelBlessDetail.h"
#include "ui/battle/cells/EquipmentList.h"
#include "ui/battle/cells/UnitAvatarItem.h"
#include "ui/battle/cells/UnitInfo.h"
#include "ui/battle/picks/UIPanelEquipmentChoose.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"

namespace threefold {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;

// A level 1 unit; three of them can be merged into one of level 2.
constexpr int SQUIRE = 110101;
// MIGHT and WISDOM are the first steps of families whose steps have consecutive ids, so MIGHT + 1
// is the second step. EAGLE_EYE can be held once, while RECRUIT is offered again after it was
// taken.
constexpr int MIGHT = 500001, WISDOM = 500004, EAGLE_EYE = 500016, RECRUIT = 500020;
// Level indices count from 0. Winning LOOT_LEVEL leads to an equipment pick, and entering
// BLESSED_LEVEL opens a blessing pick.
constexpr int LOOT_LEVEL = 3, BLESSED_LEVEL = 2;

// What the visible cells of that class show.
template <class Cell>
std::vector<int> Offers(const Driver& game, std::string_view panel, int (Cell::*id)() const) {
    // The ids come in the order of the cells in the panel, and the tests rely on it: the id at
    // index 1 is the one that Offer1's button takes. The panel has to be open.
    std::vector<int> ids;
    for (const auto& cell : game.Get(panel)->GetComponentsInChildren<Cell>()) ids.push_back((*cell.*id)());
    return ids;
}

std::vector<int> UnitOffers(const Driver& game) {
    return Offers(game, "UIPanelUnitChoose", &UnitAvatarItem::UnitID);
}

int LevelOf(int unitID) {
    return TableUnitCard::Instance().GetData(unitID)->Level;
}

TEST(UnitPick, RerollsArePaidOnTheServerAndThePickOutlivesARestart) {
    RunDriver game;
    game.WaitForBattle();
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    // Ends the fight as won without playing it out; false would lose it.
    BattleField::Instance().DelOver(true);
    game.WaitFor("UIPanelUnitChoose");
    // Short enough to catch the deal halfway, when the third card has not been turned yet.
    game.Wait(0.45f);
    game.Screenshot("Dealing");
    EXPECT_FALSE(game.CanTap(game.Get("UIPanelUnitChoose/Offer2/Btn@Choose"))) << "its card is still face down";
    game.Wait(1);

    const int freeRerolls = PlayerData::Instance().ChangeUnitChance();
    // Each round double-taps and must still spend a single chance: with 3 to begin with, the count
    // goes 2, 1, 0. Every draw has to contain a unit of level 2 as well.
    for (int left = freeRerolls - 1; left >= 0; --left) {
        game.DoubleTap(game.Get("UIPanelUnitChoose/Btn@Change"));
        game.Wait(1);
        ASSERT_EQ(PlayerData::Instance().ChangeUnitChance(), left);
        EXPECT_THAT(UnitOffers(game), Contains(testing::ResultOf(LevelOf, 2)));
    }
    EXPECT_TRUE(game.Find("UIPanelUnitChoose/Gob@AD"));
    game.Screenshot("UnitPickWithoutChances");
    // No chance is left, so this press is paid with an advert, which also grants new chances.
    game.Tap("UIPanelUnitChoose/Btn@Change");
    game.WatchVideo();
    game.Wait(1);
    const int chances = PlayerData::Instance().ChangeUnitChance();
    EXPECT_GT(chances, 0);
    EXPECT_EQ(game.TextAt("UIPanelUnitChoose/Txt@ItemCount"), Format("x{0}", chances));

    std::vector<SDKParams> selections;
    Singleton<standin::Device>().OnCall = [&](const standin::ServiceCall& call) {
        if (call.Service == "events" && call.Name == "Unit_Select") selections.push_back(call.Params);
    };
    const int picked = UnitOffers(game).at(1);
    const int copies = game.Run().GetCount(picked);
    game.Tap("UIPanelUnitChoose/Offer1/Btn@Choose");
    // Clicks a second offer while the first choice is being carried out. Only the first may count,
    // so one event and one new card are expected.
    game.Get<Button>("UIPanelUnitChoose/Offer0/Btn@Choose")->Click();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelUnitChoose"); }));
    game.WaitForBattle();
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0]["Unit_ID"].Text(), std::to_string(picked));
    // Counts the re-rolls of this pick: the free ones and the one paid by advert, so 3 free ones
    // give "4".
    EXPECT_EQ(selections[0]["Unit_Change_Time"].Text(), std::to_string(freeRerolls + 1));

    game.Restart();
    game.WaitForHome();
    BattleChapter::Instance().StartChapter(PlayerData::FIRST_CHAPTER_ID);
    // The three units of the first level and the picked one, since nothing was merged here.
    EXPECT_EQ(game.Run().CardList().size(), 4);
    EXPECT_EQ(game.Run().GetCount(picked), copies + 1);
    EXPECT_EQ(PlayerData::Instance().ChangeUnitChance(), chances);
}

// A new player who has merged the first level's three units, won with the one, and has its pick on screen.
struct FirstPick {
    RunDriver game;
    std::vector<CardData> army;

    FirstPick() {
        game.WaitForBattle();
        // Merging goes through the unit's detail panel to the upgrade panel, where an offer is
        // taken. The double taps must not take anything twice.
        game.Tap(game.UnitCardAt(0));
        game.Wait(0.5f);
        game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
        game.Wait(1);
        game.DoubleTap(game.Get("UIPanelUnitUpgrade/Btn@Click"));
        EXPECT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelUnitUpgrade"); }));
        game.Wait(0.5f);
        // The merged unit needs dragging to the field only if it ended up in the hand.
        if (!game.HandUnitIDs().empty()) game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        game.Tap("Btn@Start");
        game.Wait(0.2f);
        BattleField::Instance().DelOver(true);
        game.WaitFor("UIPanelUnitChoose");
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.Wait(1);
        // Taken while the pick is still open, so a choice made later shows as one card more than
        // this.
        army = game.Run().CardList();
    }

    void QuitAndContinue() { game.QuitAndContinue(); }
};

TEST(KeptPick, ComesBackAsItStoodAfterEachQuitAndIsTakenOnce) {
    FirstPick run;
    RunDriver& game = run.game;
    const std::vector<int> drawn = UnitOffers(game);
    run.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelUnitChoose"));
    EXPECT_EQ(UnitOffers(game), drawn) << "a restart draws nothing new";
    // The win has moved the run from level 0 to 1 although its pick is still open.
    EXPECT_EQ(game.Run().CurLevelIndex(), 1);
    EXPECT_EQ(game.Run().CardList(), run.army);
    EXPECT_FALSE(game.Find("UIPanelHints/FreeSpace")) << "the hint waits for the pick";

    const int chances = PlayerData::Instance().ChangeUnitChance();
    game.Tap("UIPanelUnitChoose/Btn@Change");
    game.Wait(1);
    const std::vector<int> rerolled = UnitOffers(game);
    // Stops here if the draws are equal, since the check after the next quit could not tell the
    // re-roll from the first draw.
    ASSERT_NE(rerolled, drawn);
    run.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelUnitChoose"));
    EXPECT_EQ(UnitOffers(game), rerolled) << "the paid re-roll stands";
    EXPECT_EQ(PlayerData::Instance().ChangeUnitChance(), chances - 1);

    // Index 1 is the offer whose button is tapped next. The copies are counted beforehand because
    // the army may already hold that unit.
    const int picked = rerolled[1], copies = game.Run().GetCount(picked);
    // The second tap must not add a second copy; the count after the last quit would show it.
    game.DoubleTap(game.Get("UIPanelUnitChoose/Offer1/Btn@Choose"));
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelUnitChoose"); }));
    game.Wait(1);
    EXPECT_THAT(game.HandUnitIDs(), Contains(picked));
    EXPECT_TRUE(game.Find("UIPanelHints/FreeSpace")) << "after the pick, on a hand that holds it";
    game.Screenshot("KeptPickTaken");

    run.QuitAndContinue();
    EXPECT_FALSE(game.Find("UIPanelUnitChoose"));
    EXPECT_EQ(game.Run().CardList().size(), run.army.size() + 1);
    EXPECT_EQ(game.Run().GetCount(picked), copies + 1);
}

// The server's copy of the run replaces the device's at login: the pick stays with a run that has not moved on.
TEST(KeptPick, GoesWhenTheServersRunStandsElsewhere) {
    // The pick was earned by a win that left the run at level 1. A server run at 0 is behind it
    // and one at 2 is past it, so neither may bring the pick back.
    const struct {
        int Level;
        bool IsOffered;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& [level, isOffered] : cases) {
        SCOPED_TRACE(level);
        // A new game for each case, so that no pick or server run carries over from the last one.
        FirstPick run;
        run.game.Server().WithAccount(run.game.AccountName(), [level](standin::Account& account) {
            PlaceServerRun(account, RunKind::Chapter, level);
        });
        run.QuitAndContinue();
        EXPECT_EQ(run.game.Run().CurLevelIndex(), level);
        EXPECT_EQ(run.game.Find("UIPanelUnitChoose") != nullptr, isOffered);
    }

    FirstPick ended;
    ended.game.Server().WithAccount(ended.game.AccountName(),
                                    [](standin::Account& account) { account.Runs[0].Value.Clear(); });
    // There is no run left to continue, so this only goes as far as the home screen and looks at
    // the stored pick.
    ended.game.Restart();
    ended.game.WaitForHome();
    EXPECT_FALSE(BattleChapter::Instance().Pick) << "a run that has ended takes its pick along";
}

// The choice has reached the server once the run with it is uploaded; an earlier copy takes the choice away.
TEST(KeptPick, ComesBackWithTheServersCopyFromBeforeTheChoiceAlone) {
    for (const bool isCopyFromBefore : {true, false}) {
        SCOPED_TRACE(isCopyFromBefore);
        FirstPick run;
        game::DbWarData before;
        // Copies the server's run while the pick is still on screen, which makes it the state
        // before the choice.
        run.game.Server().WithAccount(run.game.AccountName(),
                                      [&](const standin::Account& account) { before = account.Runs[0].Value; });
        run.game.DoubleTap(run.game.Get("UIPanelUnitChoose/Offer0/Btn@Choose"));
        ASSERT_TRUE(run.game.WaitUntil([&] { return !run.game.Find("UIPanelUnitChoose"); }));
        run.game.WaitForBattle();
        // Gives the upload of the choice time to arrive. If it came after the old copy is put back
        // below, it would overwrite that copy and the two cases would be the same.
        run.game.Wait(1);
        if (isCopyFromBefore)
            run.game.Server().WithAccount(run.game.AccountName(),
                                          [&](standin::Account& account) { account.Runs[0].Value = before; });
        run.QuitAndContinue();
        EXPECT_EQ(run.game.Find("UIPanelUnitChoose") != nullptr, isCopyFromBefore);
        // The army is a single card here, so the run has 1 card with the old copy and 2 with the
        // uploaded one.
        EXPECT_EQ(run.game.Run().CardList().size(), run.army.size() + (isCopyFromBefore ? 0 : 1));
    }
}

// A save from before the pick was kept has none, and the run goes on as it did then.
TEST(KeptPick, ASaveWithoutItGoesOnWithoutIt) {
    FirstPick run;
    Json entry;
    ASSERT_TRUE(SaveFile::Instance().LoadJson("BattleChapter", [&](const Json& json) { entry = json; }));
    // Makes sure that the key is there under this name; otherwise erasing it would change nothing
    // and the test would pass without testing anything.
    ASSERT_TRUE(entry.contains("Pick"));
    entry.erase("Pick");
    ASSERT_TRUE(SaveFile::Instance().SaveJson("BattleChapter", entry));
    run.QuitAndContinue();
    EXPECT_FALSE(run.game.Find("UIPanelUnitChoose"));
    EXPECT_EQ(run.game.Run().CurLevelIndex(), 1);
    EXPECT_EQ(run.game.Run().CardList(), run.army);
}

// Starts runs at a chosen level with chosen cards instead of playing up to them. The game is built
// without a run, so each test has to enter one first, through game.Enter, EnterToStay or WinLoot.
struct Picks : testing::Test {
    // With the home screen's tutorial done, so that a quit can continue the run.
    void EnterToStay(const RunDriver::Setup& setup) {
        game.Enter(setup);
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
    }

    // Wins the level that earns a piece of equipment, and waits for its pick.
    void WinLoot() {
        // The level is entered as a lasting run, because the tests that use this quit and continue
        // after the win.
        EnterToStay({.Level = LOOT_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
        game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        game.Tap("Btn@Start");
        game.Wait(0.2f);
        BattleField::Instance().DelOver(true);
        game.WaitFor("UIPanelEquipmentChoose");
        game.Wait(1);
    }

    std::vector<int> LootOffers() const { return Offers(game, "UIPanelEquipmentChoose", &EquipmentCell::EquipmentID); }

    RunDriver game{{RunDriver::LOCAL_TEST}};
};

TEST_F(Picks, ANewPlayerIsOfferedNeitherSummonsNorTheLateRace) {
    game.Enter({.Cards = {{.UnitID = SQUIRE}}});
    // A set keeps the ids sorted and without repeats, so the final check compares the whole pool:
    // a unit too many fails it, and so does one that never came up.
    std::set<int> offered;
    // One draw shows only a few units; sixty make it very likely that each possible one appears. A
    // single step per opening is enough to read the ids, without waiting for the deal.
    for (int opening = 0; opening < 60; ++opening) {
        const auto panel = BQUtils::OpenPanel<UIPanelUnitChoose>();
        game.Step();
        for (const int id : UnitOffers(game)) offered.insert(id);
        panel->Close();
    }
    EXPECT_THAT(offered, ElementsAre(110101, 110102, 110103, 110201, 110202, 110203, 110204, 110205));
}

TEST_F(Picks, APickDuringTheRerollLeavesTheNextOpeningWhole) {
    game.Enter({.Cards = {{.UnitID = SQUIRE}}});
    BQUtils::OpenPanel<UIPanelUnitChoose>();
    game.Wait(1);
    game.Tap("UIPanelUnitChoose/Btn@Change");
    // Takes an offer while the cards are still being changed, at a moment when the button itself
    // might not react.
    BQUtils::GetPanel<UIPanelUnitChoose>()->ForceClick(0);
    game.Wait(0.3f);

    BQUtils::OpenPanel<UIPanelUnitChoose>();
    game.Step();
    // Read one step after reopening and again a second later. If something of the interrupted
    // re-roll were still running, it would change the ids or leave a card at another scale.
    const std::vector<int> offers = UnitOffers(game);
    EXPECT_EQ(game.Get("UIPanelUnitChoose/Offer0")->LocalScale(), Vec2(1));
    game.Wait(1);
    EXPECT_EQ(UnitOffers(game), offers);
}

TEST_F(Picks, LootStartsPlainCanBeInspectedAndIsPickedBySlot) {
    game.Enter({.Level = LOOT_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    std::vector<int> picks;
    // Replaces what happens with the chosen id, so the test sees each choice and a double tap that
    // chose twice would give two entries.
    BQUtils::OpenPanel<UIPanelEquipmentChoose>()->DelChosen = [&](int id) { picks.push_back(id); };
    const auto offers = [&] { return Offers(game, "UIPanelEquipmentChoose", &EquipmentCell::EquipmentID); };
    const auto quality = [](int id) { return TableEquipment::Instance().GetData(id)->EquipmentQuality; };
    game.Wait(1);
    const std::vector<int> first = offers();
    // Each piece of the first draw has to be of quality 2.
    EXPECT_THAT(first, Each(testing::ResultOf(quality, 2)));

    game.Tap("UIPanelEquipmentChoose/Offer2/Btn@Check");
    // The name must be that of the third offer, which shows that the button of a slot inspects its
    // own piece. In this view the panel has no action button.
    EXPECT_EQ(game.TextAt("UIPanelEquipmentDetail/Txt@Name"),
              BQUtils::GetLangTxt(Format("EquipmentName_{0}", first[2])));
    EXPECT_FALSE(game.Find("UIPanelEquipmentDetail/Btn@Click"));
    game.Wait(0.5f);
    game.Tap("UIPanelEquipmentDetail/Btn@Close");

    // Unlike the unit pick, this re-roll asks for an advert right away.
    game.Tap("UIPanelEquipmentChoose/Btn@Change");
    game.WatchVideo();
    game.Wait(1);
    const std::vector<int> second = offers();
    EXPECT_NE(second, first);
    game.DoubleTap(game.Get("UIPanelEquipmentChoose/Offer1/Btn@Choose"));
    EXPECT_THAT(picks, ElementsAre(second[1]));
}

TEST_F(Picks, LootEarnedBeforeAShopIsOfferedInItAndPastIt) {
    WinLoot();
    const std::vector<int> drawn = LootOffers();

    // Quitting twice shows that bringing the pick back does not use it up.
    for (int quit = 0; quit < 2; ++quit) {
        game.QuitAndContinue();
        EXPECT_TRUE(game.Find("UIPanelBattleShop")) << "the shop stays open under the pick";
        // The loot was won at level 3 and the run now stands at 5, yet the pick is still offered.
        // A comparison with the level of the win alone would drop it.
        EXPECT_EQ(game.Run().CurLevelIndex(), LOOT_LEVEL + 2) << "the shop has moved the run on";
        ASSERT_TRUE(game.Find("UIPanelEquipmentChoose"));
        EXPECT_EQ(LootOffers(), drawn);
    }

    game.DoubleTap(game.Get("UIPanelEquipmentChoose/Offer1/Btn@Choose"));
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelEquipmentChoose"); }));
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(drawn[1]));
    // Now that the piece is taken, only the shop may come back, and the piece must be in the list
    // once.
    game.QuitAndContinue();
    EXPECT_FALSE(game.Find("UIPanelEquipmentChoose"));
    EXPECT_TRUE(game.Find("UIPanelBattleShop"));
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(drawn[1]));
}

TEST_F(Picks, AMergeKeepsItsOffersUntilOneIsPicked) {
    game.Enter({.Cards = {{.UnitID = SQUIRE}, {.UnitID = SQUIRE}, {.UnitID = SQUIRE}}});
    // Starts from an open unit detail panel, which is why the card is tapped only once, before the
    // first call.
    const auto openOffers = [&] {
        game.Wait(0.5f);
        game.Tap("UIPanelUnitDetail/Btn@Click");
        game.Wait(0.5f);
        return Offers(game, "UIPanelUnitUpgrade", &UnitInfo::UnitID);
    };
    game.Tap(game.UnitCardAt(0));
    const std::vector<int> offers = openOffers();
    ASSERT_THAT(offers, ElementsAre(testing::ResultOf(LevelOf, 2), testing::ResultOf(LevelOf, 2)));
    EXPECT_NE(offers[0], offers[1]);
    EXPECT_FALSE(game.Find("UIPanelUnitDetail/UnitInfo@Display")) << "it shows beside the offers";
    game.Screenshot("Merge");
    for (int reopening = 0; reopening < 3; ++reopening) {
        // A tap in the corner closes the offers and leaves the detail panel, from which they are
        // opened again.
        game.TapAt({4, 4});
        EXPECT_EQ(openOffers(), offers);
    }

    game.DoubleTap(game.Get("UIPanelUnitUpgrade/Offer1/Btn@Click"));
    game.Wait(0.5f);
    // The three squires are used up, and the hand holds only the unit that was picked.
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(offers[1]));
    EXPECT_FALSE(game.Find("UIPanelUnitDetail") || game.Find("UIPanelUnitUpgrade"));
}

// The seed of the game changes with each start, so a draw after the restart would differ.
TEST_F(Picks, AMergesChoicesOutliveARestart) {
    EnterToStay({.Level = 1, .Cards = {{.UnitID = SQUIRE}, {.UnitID = SQUIRE}, {.UnitID = SQUIRE}}});
    // Begins with the tap on the card, since a restart leaves no detail panel open.
    const auto openOffers = [&] {
        game.Tap(game.UnitCardAt(0));
        game.Wait(0.5f);
        game.Tap("UIPanelUnitDetail/Btn@Click");
        game.Wait(0.5f);
        return Offers(game, "UIPanelUnitUpgrade", &UnitInfo::UnitID);
    };
    const std::vector<int> offers = openOffers();
    for (int restart = 0; restart < 3; ++restart) {
        game.QuitAndContinue();
        EXPECT_EQ(openOffers(), offers);
    }
    game.DoubleTap(game.Get("UIPanelUnitUpgrade/Offer0/Btn@Click"));
    game.Wait(0.5f);
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(offers[0]));
    // The run keeps merge offers by the level of the units merged. If they stayed after the pick,
    // the next merge of that level would show the old ones.
    EXPECT_TRUE(game.Run().MergeOffers(LevelOf(SQUIRE)).empty()) << "a pick ends them";
}

TEST_F(Picks, ABlessedLevelOffersThreeAndTheListShowsTheOneTaken) {
    game.Enter({.Level = BLESSED_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    game.Wait(1);
    game.Screenshot("Blessings");
    const std::vector<int> offers = Offers(game, "UIPanelBlessChoose", &BlessItem::BlessID);
    // Collecting them in a set shows that the three offers differ from one another.
    EXPECT_EQ(std::set(offers.begin(), offers.end()).size(), 3);

    game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
    game.Wait(1);
    EXPECT_THAT(game.Run().BlessList(), ElementsAre(testing::Field(&BlessRecord::BlessID, offers[0])));
    // A popup may follow the choice and would cover the icon tapped next.
    if (game.Find("Btn@OK")) game.Tap("Btn@OK");
    // Only one blessing is held, so the first icon found belongs to it.
    game.Tap(game.Get("UIPanelBattle")->GetComponentInChildren<BlessIcon>()->GetNode());
    EXPECT_EQ(game.TextAt("UIPanelBlessBrowser/Desc"), BQUtils::GetLangTxt(Format("BlessDesc_{0}", offers[0])));
}

TEST_F(Picks, ABlessingRerollCountsItsPressAndIgnoresPressesDuringTheFlip) {
    game.Enter({.Level = BLESSED_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    std::vector<SDKParams> changes;
    Singleton<standin::Device>().OnCall = [&](const standin::ServiceCall& call) {
        if (call.Service == "events" && call.Name == "Bless_Change") changes.push_back(call.Params);
    };
    game.Wait(1);
    game.Tap("UIPanelBlessChoose/Btn@Change");
    // The button appears once the video has ended, which is also when the reward is granted.
    const Ref<Node> advertDone = game.WaitFor("TestAdvert/Btn@Continue");
    // The grant has begun the flip beneath the advert.
    game.Get<Button>("UIPanelBlessChoose/Btn@Change")->Click();
    game.Tap(advertDone);
    game.Wait(2);

    EXPECT_FALSE(game.Find("TestAdvert"));
    // One press reports three events, as many as there are offers, and each carries the count 1.
    // Had the press beneath the advert counted, there would be more events or a count of 2.
    ASSERT_EQ(changes.size(), 3);
    for (SDKParams& change : changes) EXPECT_EQ(change["Bless_Change_Time"].Text(), "1");
    const std::vector<int> offers = Offers(game, "UIPanelBlessChoose", &BlessItem::BlessID);
    EXPECT_EQ(std::set(offers.begin(), offers.end()).size(), 3);
}

std::vector<int> BlessingOffers(const Driver& game) {
    return Offers(game, "UIPanelBlessChoose", &BlessItem::BlessID);
}

TEST_F(Picks, ABlessingOnScreenAtAQuitComesBackAsItStoodAndIsTakenOnce) {
    EnterToStay({.Level = BLESSED_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
    game.Wait(1);
    const std::vector<int> drawn = BlessingOffers(game);
    game.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    EXPECT_EQ(BlessingOffers(game), drawn) << "a restart draws nothing new";

    game.Tap("UIPanelBlessChoose/Btn@Change");
    game.WatchVideo();
    game.Wait(1);
    const std::vector<int> rerolled = BlessingOffers(game);
    // Needed for the next check to mean anything: with equal draws, a lost re-roll would look the
    // same as a kept one.
    ASSERT_NE(rerolled, drawn);
    game.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    EXPECT_EQ(BlessingOffers(game), rerolled) << "the watched re-roll stands";

    game.DoubleTap(game.Get("UIPanelBlessChoose/Offer1/Btn@Choose"));
    game.Wait(1);
    game.QuitAndContinue();
    EXPECT_FALSE(game.Find("UIPanelBlessChoose"));
    EXPECT_THAT(game.Run().BlessList(), ElementsAre(testing::Field(&BlessRecord::BlessID, rerolled[1])));
}

TEST_F(Picks, TheBlessingThatAReviveLedToComesBackAfterAQuit) {
    // Level 1 and not BLESSED_LEVEL, so the blessing seen later can only come from the revive.
    EnterToStay({.Level = 1, .Cards = {{.UnitID = SQUIRE}}});
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    // Loses the fight, which brings up the result panel with its offer to revive.
    BattleField::Instance().DelOver(false);
    game.Tap(game.WaitFor("UIPanelResult/Btn@Revive"));
    game.WatchVideo();
    game.WaitForBattle();
    game.Wait(1);
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    const std::vector<int> drawn = BlessingOffers(game);
    game.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelBlessChoose"));
    EXPECT_EQ(BlessingOffers(game), drawn);
    game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
    game.Wait(1);
    EXPECT_THAT(game.Run().BlessList(), ElementsAre(testing::Field(&BlessRecord::BlessID, drawn[0])));
}

// The advert service grants the reward as the video ends, before the player taps on.
TEST_F(Picks, ARerollWhoseAdvertWasWatchedToTheEndOutlivesAKillBeforeItCloses) {
    WinLoot();
    const std::vector<int> drawn = LootOffers();
    game.Tap("UIPanelEquipmentChoose/Btn@Change");
    game.WaitFor("TestAdvert/Btn@Continue");
    // Quits without tapping the advert's button, so the re-roll has been earned but the panel
    // beneath has not been returned to.
    game.QuitAndContinue();
    ASSERT_TRUE(game.Find("UIPanelEquipmentChoose"));
    const std::vector<int> rerolled = LootOffers();
    EXPECT_NE(rerolled, drawn) << "the re-roll that the advert earned is drawn";
    // The count of re-rolls is kept with the pick and must include the one from the advert.
    EXPECT_EQ(BattleChapter::Instance().Pick->ChangeTime, 1);
    game.QuitAndContinue();
    EXPECT_EQ(LootOffers(), rerolled) << "and drawn once";
}

TEST_F(Picks, AFamilyOffersItsNextStepAndAUniqueBlessingComesOnce) {
    game.Enter({.Cards = {{.UnitID = SQUIRE}}});
    // With none held, only 500001 may be offered; with one, only 500002; with two, only 500003.
    // With all three held, the family offers nothing more.
    for (int held = 0; held <= 3; ++held) {
        if (held > 0) game.Run().AddBless(MIGHT + held - 1);
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(UIPanelBlessChoose::Candidates().contains(MIGHT + step), step == held) << held << " held";
    }
    EXPECT_TRUE(UIPanelBlessChoose::Candidates().contains(EAGLE_EYE));
    game.Run().AddBless(EAGLE_EYE);
    // Added in the same way as EAGLE_EYE, for contrast: holding this one does not take it out of
    // the candidates.
    game.Run().AddBless(RECRUIT);
    EXPECT_FALSE(UIPanelBlessChoose::Candidates().contains(EAGLE_EYE));
    EXPECT_TRUE(UIPanelBlessChoose::Candidates().contains(RECRUIT));
}

TEST(BlessingPick, ASlotWithNothingToOfferIsHidden) {
    Arena arena(Arena::Rules::Shipped);
    PlayerData::Instance().FinishGuide(0);
    std::vector<int> ids;
    // The ids are gathered first because the rows are changed afterwards, and the table should not
    // be edited while it is being walked.
    for (const DataBless& row : TableBless::Instance()) ids.push_back(row.BlessID);
    for (const int id : ids)
        if (id != 500020) Row<TableBless>(Format("BlessID={0} BlessWeight=0", id));

    BQUtils::OpenPanel<UIPanelBlessChoose>();
    // A weight of 0 keeps a blessing from being drawn, so one candidate is left for all slots.
    // Offers reads visible cells only, and a single id means that the other slots are hidden.
    EXPECT_THAT(Offers(arena, "UIPanelBlessChoose", &BlessItem::BlessID), ElementsAre(500020));
}

TEST(BlessingDetail, NamesTheStepInTheFamilyAndWhatTheNextOneDoes) {
    Arena arena(Arena::Rules::Shipped);
    // A step without an id leaves the next description as it was.
    Row<TableBless>("BlessID=0 FamilyID=1 BlessWeight=0");
    // Reads the families again now that the row is in the table. The family of MIGHT grows from
    // three steps to four, hence the "/4" in the names below.
    BlessManager::Instance().ReadBlessFamily();
    const auto name = [](int id) { return BQUtils::GetLangTxt(Format("BlessName_{0}", id)); };
    const auto desc = [](int id) { return BQUtils::GetLangTxt(Format("BlessDesc_{0}", id)); };
    // The order matters: the step after MIGHT + 2 has no id, so the text expected there is the one
    // that the case before it left. A count of 1 is shown as an empty text, and a blessing without
    // further steps gets no "(n/m)" after its name.
    const struct {
        int BlessID, Count;
        std::string Name, Next, Copies;
    } cases[] = {
        {MIGHT + 1, 1, name(MIGHT + 1) + "(2/4)", desc(MIGHT + 2), ""},
        {MIGHT + 2, 3, name(MIGHT + 2) + "(3/4)", desc(MIGHT + 2), "3"},
        {EAGLE_EYE, 2, name(EAGLE_EYE), "该祝福没有更高等级效果", "2"},
        {WISDOM + 2, 1, name(WISDOM + 2) + "(3/3)", "祝福已达到最大等级！", ""},
    };
    for (const auto& [id, count, shownName, next, copies] : cases) {
        BQUtils::OpenPanel<UIPanelBlessDetail>({.BlessID = id, .Count = count});
        EXPECT_EQ(arena.Get<Text>("UIPanelBlessDetail/Txt@Name")->GetText(), shownName);
        // For EAGLE_EYE the preview is hidden but its text is still filled in, so the text is read
        // through the node whether or not it is active.
        const Ref<Node> preview = arena.Get("UIPanelBlessDetail")->FindBelow("Preview");
        EXPECT_EQ(preview->ActiveSelf(), id != EAGLE_EYE) << id;
        EXPECT_EQ(preview->Find("Txt@NextDesc")->GetComponent<Text>()->GetText(), next) << id;
        EXPECT_EQ(arena.Get<Text>("UIPanelBlessDetail/Txt@Count")->GetText(), copies) << id;
    }
}

}  // namespace
}  // namespace threefold
