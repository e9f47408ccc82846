#include <gmock/gmock.h>

#include <numeric>

#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "standin/server/Account.h"
#include "support/GameDriver.h"

namespace threefold {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

constexpr int WREN = 400001, BRAM = 400002, POCKETS = 400003;
constexpr int WHETSTONE = 300001, HONEY_POT = 300002, TURTLE_SHELL = 300003, WAR_DRUM = 300006;

struct Collection : testing::Test {
    GameDriver game{{"DeviceSettings.AdSeconds=0.2"}, {.ScreenSize = {540, 960}}};

    static PlayerData& Player() { return PlayerData::Instance(); }

    // The items go to the account on the server, so the client learns of them as it would of any
    // earlier gain. The home page must be reached before the notice can be closed.
    void Begin(GameDriver::Progress progress, const ItemPairs& items = {}) {
        game.SkipToHome(progress, [&](standin::Account& account) { account.Grant(items); });
        CloseNotice();
    }
    void RestartAtHome() {
        game.Restart();
        game.WaitForHome();
        CloseNotice();
    }
    void CloseNotice() {
        // The notice may take a moment to open, or not come at all, so the wait comes before the
        // look.
        game.Wait(1);
        if (game.Find("UIPanelNotice")) Press("UIPanelNotice/Btn@Close");
    }
    // Leaves time for the server's answer and for a popup or a page to come to rest.
    void Press(std::string_view path) {
        game.Tap(path);
        game.Wait(0.5f);
    }
    void WatchVideo(std::string_view button) {
        game.Tap(button);
        game.WatchVideo();
    }
    // Needs the treasure page open. The treasure goes to a free slot, or, when none is left, the
    // replace panel opens and the caller has to pick the slot.
    void Equip(int treasureID) {
        Press(Format("UIPanelTreasure/Treasure@{0}", treasureID));
        Press("Btn@Equip");
    }
    std::vector<std::string> Texts(std::string_view path) const {
        std::vector<std::string> texts;
        for (const auto& text : game.Get(path)->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
        return texts;
    }
};

// What differs between the two summoning pages: the name from which the panel paths are built, the
// tab, the getter of the free summons left, and the note checked when a single summon can't be
// paid.
struct Page {
    std::string Name, Tab;
    int (PlayerData::*FreeCount)() const;
    int OneNote;
};

// GoogleTest finds this by its argument's namespace and prints the name in place of the object's
// raw bytes.
void PrintTo(const Page& page, std::ostream* out) {
    *out << page.Name;
}

struct Summoning : Collection, testing::WithParamInterface<Page> {
    // Members are initialised in the order of declaration, so page has to come before popup, which
    // is built from it: UIPanelHero gives UIPanelHeroObtain.
    const std::string page = "UIPanel" + GetParam().Name, popup = page + "Obtain";

    // Hero fragments and treasures in one map, so both pages share the same checks; their IDs
    // don't overlap. Entries at zero are dropped, because holding none must equal having no entry.
    static std::map<int, int> Owned() {
        std::map<int, int> owned = Player().HeroFragmentDic();
        for (const auto& [id, info] : Player().TreasureInfoDic()) owned[id] = info.Count;
        std::erase_if(owned, [](const auto& entry) { return entry.second == 0; });
        return owned;
    }
    static int FreeCount() { return (Player().*GetParam().FreeCount)(); }
    // Tries Result[0], Result[1] and so on until one is missing, so the number found is also the
    // count. A gap in the numbering would end it early.
    int ResultsIn(const std::string& path) const {
        int count = 0;
        while (game.Find(Format("{0}/{1}/Result[{2}]", popup, path, count))) ++count;
        return count;
    }
    bool IsResultShown() const { return game.CanTap(game.Get(popup + "/Btn@OK")); }
    void Shoot(std::string_view name) { game.Screenshot(Format("Chest/{0}{1}", GetParam().Name, name)); }
};

TEST_P(Summoning, GivesWhatTheServerKeepsSinglyByTenAndByVideo) {
    // One summon costs 500 and ten cost 4500, so 5000 pays for both and leaves exactly 0.
    Begin({.Diamonds = 5000});
    Press(GetParam().Tab);

    Press(page + "/Btn@One");
    game.Wait(1);
    Shoot("Waiting");
    game.Tap(popup + "/Btn@Open");
    game.Wait(0.5f);
    Shoot("Opening");
    game.Wait(0.7f);
    Shoot("One");
    // At 1.2 seconds a single summon is still opening: it offers no way to skip, and OK can't be
    // tapped yet.
    EXPECT_FALSE(game.Find(popup + "/Btn@Skip") || IsResultShown());
    game.Wait(1);
    EXPECT_EQ(ResultsIn("Ctn@Treasure"), 1);
    Press(popup + "/Btn@OK");

    Press(page + "/Btn@Ten");
    EXPECT_EQ(Player().Diamond(), 0);
    EXPECT_EQ(ResultsIn("Single"), 0) << "the last summon's copy is gone";
    game.Tap(popup + "/Btn@Open");
    // The ten results come out one by one. Half are there after 3.4 seconds and all after 7, but
    // OK can be tapped only once the last has come to rest, checked at 8.6.
    game.Wait(3.4f);
    EXPECT_EQ(ResultsIn("Places"), 5);
    game.Wait(3.6f);
    Shoot("Ten");
    EXPECT_EQ(ResultsIn("Places"), 10);
    EXPECT_FALSE(IsResultShown());
    game.Wait(1.6f);
    EXPECT_TRUE(IsResultShown());
    Press(popup + "/Btn@OK");

    WatchVideo(page + "/Btn@AD");
    Press(popup + "/Btn@Open");
    game.Wait(2);
    Press(popup + "/Btn@OK");
    EXPECT_THAT(Texts(page + "/Btn@AD"), Contains("Free <color=#00FF00>2</color>/3"));

    // Remembered from the client before the restart and compared with what the server sends after
    // it, so a reward that was only shown and not kept would fail here.
    const auto owned = Owned();
    const int draws = Player().TreasureGetCount();
    EXPECT_FALSE(owned.empty());
    RestartAtHome();
    EXPECT_EQ(Owned(), owned);
    EXPECT_EQ(Player().TreasureGetCount(), draws);
    EXPECT_EQ(Player().Diamond(), 0);
    EXPECT_EQ(FreeCount(), 2);
}

TEST_P(Summoning, ChangesNothingWhenItCannotBePaidOrIsRefused) {
    Begin({.Diamonds = 499});
    Press(GetParam().Tab);
    // The tip alone isn't enough: no popup may open and nothing may be gained. The closing wait
    // lets the tip go, or the next check could read the old one.
    const auto expectTip = [&](const std::string& tip) {
        EXPECT_THAT(Texts("UIPanelTips"), Contains(HasSubstr(tip)));
        EXPECT_FALSE(game.Find(popup));
        EXPECT_TRUE(Owned().empty());
        game.Wait(3);
    };
    for (const char* button : {"/Btn@One", "/Btn@Ten"}) {
        Press(page + button);
        expectTip("Not enough diamonds");
    }
    EXPECT_EQ(Player().GetNote(GetParam().OneNote), 1);

    // Raises the client's balance only. The server still has 499, so the client's own check passes
    // and the refusal comes from the server, after which the 500 must stand untouched.
    Player().SetDiamond(500);
    Press(page + "/Btn@One");
    expectTip("failed");
    EXPECT_EQ(Player().Diamond(), 500);

    // Takes the free summons away on the server alone, for either page. The client still believes
    // it has three, so the video plays before the refusal, and the count must stay at three.
    game.Server().WithAccount(game.AccountName(), [](standin::Account& account) {
        account.Profile->set_adyx(0);
        account.Profile->set_adbw(0);
    });
    WatchVideo(page + "/Btn@AD");
    expectTip("failed");
    EXPECT_EQ(FreeCount(), 3);

    RestartAtHome();
    Press(GetParam().Tab);
    // After the restart the client knows that none are left and says so at once, so no video is
    // waited for here.
    Press(page + "/Btn@AD");
    expectTip("No free summons");
}

// The lambda names the runs Hero and Treasure. GoogleTest allows only letters, digits and
// underscores there, which a new page's name must keep to.
INSTANTIATE_TEST_SUITE_P(, Summoning,
                         testing::Values(Page{"Hero", "BottomTab0", &PlayerData::HeroFreeCount, 401},
                                         Page{"Treasure", "BottomTab1", &PlayerData::TreasureFreeCount, 301}),
                         [](const auto& test) { return test.param.Name; });

TEST_F(Collection, HeroesAreUnlockedAndLevelledWithFragments) {
    const auto& needed = TableHero::Instance().GetData(BRAM)->FragmentNeeded;
    const int topLevel = static_cast<int>(needed.size());
    // The sum starts at 3, so the grant pays for every level and leaves three fragments over, the
    // number checked at the end.
    Begin({}, {{BRAM, std::accumulate(needed.begin(), needed.end(), 3)}});
    Press("BottomTab0");
    EXPECT_FALSE(game.Get<Button>("Btn@LevelUp")->Interactable());

    Press("Hero@400002");
    EXPECT_THAT(Texts("UIPanelHero/Bg"), IsSupersetOf({"Captain Bram", "Unlock", "All crown units"}));
    // A double tap on Unlock unlocks, and does not go on to the next level.
    game.Tap("Btn@LevelUp");
    game.Wait(0.15f);
    game.Tap("Btn@LevelUp");
    game.Wait(0.5f);
    EXPECT_EQ(Player().HeroDic().at(BRAM), 1);
    // Unlocking already gave level 1 and used the first entry of the list, so the presses start at
    // level 2.
    for (int level = 2; level <= topLevel; ++level) Press("Btn@LevelUp");
    game.Screenshot("HeroAtTopLevel");
    EXPECT_THAT(Texts("Btn@LevelUp"), ElementsAre("MAX"));
    EXPECT_FALSE(game.Get<Button>("Btn@LevelUp")->Interactable());

    RestartAtHome();
    EXPECT_EQ(Player().HeroDic().at(BRAM), topLevel);
    EXPECT_EQ(Player().GetHeroFragmentCount(BRAM), 3);
}

TEST_F(Collection, TreasuresAreSlottedReplacedAndKeptInThreeSchemes) {
    Begin({.PassedChapters = 1}, {{WHETSTONE, 1}, {HONEY_POT, 1}, {TURTLE_SHELL, 1}});
    Press("BottomTab1");
    Equip(WHETSTONE);
    // The bag must leave out the whetstone, which is already in slot 0, and the drum, which the
    // player doesn't own.
    Press("UIPanelTreasure/Slot1/Btn@Add");
    EXPECT_FALSE(game.Find("UIPanelTreasureBag/Treasure@300001") || game.Find("UIPanelTreasureBag/Treasure@300006"));
    Press("UIPanelTreasureBag/Treasure@300002");

    Equip(TURTLE_SHELL);
    // Both open slots are taken, so the replace panel asks which to give up. The first tap settles
    // on slot 0. The second calls the button directly, as the panel may no longer take a tap while
    // it closes.
    game.Tap("UIPanelTreasureReplace/Slot0/Frame");
    game.Step(3);
    game.Get<Button>("UIPanelTreasureReplace/Slot1/Frame")->Click();
    game.Wait(0.5f);
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(TURTLE_SHELL, HONEY_POT, 0, 0, 0))
        << "a late second tap counts for nothing";
    EXPECT_FALSE(game.Find("UIPanelTreasureDetail"));

    Press("UIToggleSwap@Tab");
    Press("Scheme3");
    // Treasures used in the first scheme are free to be used in the third. Emptying slot 0 must
    // leave the whetstone in slot 1 and not move it forward.
    Equip(HONEY_POT);
    Equip(WHETSTONE);
    Press("UIPanelTreasure/Slot0/Frame");
    Press("Btn@Unload");

    RestartAtHome();
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(0, WHETSTONE, 0, 0, 0));
    Press("BottomTab1");
    Press("UIToggleSwap@Tab");
    Press("Scheme1");
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(TURTLE_SHELL, HONEY_POT, 0, 0, 0));
}

TEST_F(Collection, AStarTakesOnlyTheVideosThatTheServerCounted) {
    Begin({}, {{WAR_DRUM, 3}});
    // Replaces the drum's row with known figures: each copy held adds 7 and 2%, so three give +21
    // and +6%. The first star asks for 2 copies and 2 videos, the second for 4 of each.
    TableTreasure::Instance().Merge(
        "TreasureID,AttrIDs,AttrVals,AttrRatios,UpgradePrice,UpgradeAD,Rate\n"
        "300006,\"4,100\",\"7,0\",\"0,2\",\"2,4\",\"2,4\",20");
    // An ID without a table row must not keep the page from opening. The error it logs is
    // announced before the treasure is added, or it would count as unexpected.
    ExpectError("表[TableTreasure]找不到ID为[399999]的数据！");
    Player().AddTreasure(399999, 1);
    Press("BottomTab1");
    Press("Treasure@300006");
    EXPECT_THAT(Texts("Ctn@AttrHold"), ElementsAre("+21", "+6%"));

    const auto grant = [&](int copies) {
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            account.Grant({{WAR_DRUM, copies}});
        });
    };
    // The server loses its three copies while the client still shows them, so the video plays, the
    // upgrade is refused, and the video must not be counted.
    grant(-3);
    WatchVideo("Btn@Upgrade");
    EXPECT_THAT(Texts("UIPanelTips"), Contains(HasSubstr("Couldn't upgrade")));
    EXPECT_EQ(Player().GetTreasureInfo(WAR_DRUM)->ADCount, 0);

    grant(3);
    WatchVideo("Btn@Upgrade");
    // The fields are the ID, the copies, the stars and the videos counted towards the next star.
    // The second video turns this into one star and no videos, and the three copies are not spent.
    EXPECT_EQ(*Player().GetTreasureInfo(WAR_DRUM), (TreasureInfo{WAR_DRUM, 3, 0, 1}));
    WatchVideo("Btn@Upgrade");
    // Three copies fall short of the four that the second star asks for.
    EXPECT_TRUE(game.Find("Gob@Unavailable"));
    EXPECT_THAT(Texts("Ctn@AttrStar"), ElementsAre("+5", "+2%"));
    // What the copies give and what the star gives are added: 21 + 5 and 6% + 2%.
    EXPECT_THAT(Texts("Ctn@AttrTotal"), ElementsAre("+26", "+8%", "+0%", "+0%", "+0%"));
    EXPECT_EQ(Player().TreasureRate(), 72);

    RestartAtHome();
    EXPECT_EQ(*Player().GetTreasureInfo(WAR_DRUM), (TreasureInfo{WAR_DRUM, 3, 1, 0}));
}

TEST_F(Collection, TheChosenHeroAndTheTreasuresStrengthenTheNextBattle) {
    // The honey pots are never put in a slot: holding them is enough for the bonus expected below.
    Begin({}, {{POCKETS, 999}, {HONEY_POT, 20}});
    Press("BottomTab0");
    Press("Hero@400003");
    Press("Btn@LevelUp");
    Press("BottomTab2");
    Press("UIPanelChapter/Btn@Start");
    EXPECT_FALSE(game.Find("UIPanelHeroChoose/Hero@400002"));
    Press("UIPanelHeroChoose/Hero@400003");
    // Tapping a hero only marks it. The choice is made by the button, so until then Wren still
    // goes to battle.
    EXPECT_EQ(Player().HeroInBattle(), WREN);
    Press("Btn@Choose");
    game.WaitForBattle();

    BattleUnit& unit = *PlayerArmyManager::Instance().AllUnits().at(0);
    const float bare = static_cast<float>(TableBattleUnitAttr::Instance().GetData(unit.UnitID)->MaxHP);
    // Twenty copies at AttrRatios[0] percent each make the factor 0.2: a ratio of 2 would give
    // 1.4. The hero's factor multiplies this one and is not added to it.
    const float fromTreasures =
        1 + 0.2f * static_cast<float>(TableTreasure::Instance().GetData(HONEY_POT)->AttrRatios[0]);
    const float fromHero = 1 + 0.01f * static_cast<float>(TableHero::Instance().GetData(POCKETS)->AttrRatios[0]);
    EXPECT_NEAR(unit.UnitAttr()[AttrName::MaxHP], bare * fromTreasures * fromHero, 2);

    game.Restart();
    // A game closed during a battle may come back to the home page or to the battle, and the
    // choice must be kept in either case.
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelMain") || game.Find("UIPanelBattle"); }));
    EXPECT_EQ(Player().HeroInBattle(), POCKETS);
}

}  // namespace
}  // namespace threefold
