/*
 * Plays the battle screen with simulated fingers: units and equipment are dragged between hand and
 * grid, buttons are tapped and time runs on, and the result is read from the run's lists and the
 * nodes on screen. Enter lays out a battle from a list of cards; Hold and Release split a drag
 * where a test has to look or interfere halfway. Hand cards are addressed by index, and the
 * indices shift as cards leave, so the order of the steps matters. The last test starts from the
 * home screen with a server account instead.
 */
#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/field/MapCell.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Templates.h"
#include "framework/helpers/UIUtils.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"
#include "ui/battle/hand/UnitPage.h"
#include "ui/battle/screen/HUDStateDisplay.h"

namespace threefold {
namespace {

using testing::ElementsAre;

constexpr int SQUIRE = 110101, SCOUT = 110102, RATTLES = 110103;
constexpr int SWORD = 22101, BOW = 22102;

// Leaves IsInBattle and Coord at their defaults, which is what puts a card into the hand.
CardData InHand(int unitID) {
    return {.UnitID = unitID};
}

CardData OnGrid(int unitID, Vec2i coord, std::vector<int> equipment = {}) {
    return {.IsInBattle = true, .Coord = coord, .UnitID = unitID, .Equipments = std::move(equipment)};
}

std::vector<int> WornBy(BattleUnit* unit) {
    return unit->UnitEquipmentMgr().GetAvailableEquipments();
}

struct BattleScreen : testing::Test {
    RunDriver game{{RunDriver::LOCAL_TEST}};
};

TEST_F(BattleScreen, UnitsMoveBetweenHandAndGridUpToThePopulation) {
    game.Enter({.Cards = {OnGrid(SQUIRE, {0, 0}), OnGrid(SQUIRE, {1, 0}), InHand(SCOUT), InHand(RATTLES)}});
    // A refused card goes back to its place, so index 0 is the scout in this drag and in the next
    // one.
    game.Drag(game.UnitCardAt(0), game.Cell({2, 4}));
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SCOUT, RATTLES)) << "the opponents' half takes nothing";
    game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    EXPECT_EQ(game.TextAt("Txt@Population"), "3/3");
    // The grid holds 3 of 3 units, so even a free cell turns the newcomer away.
    game.Drag(game.UnitCardAt(0), game.Cell({3, 2}));
    EXPECT_FALSE(game.UnitAt({3, 2}));

    // An occupied cell swaps its unit with the card, so the count stays at 3 and the limit does
    // not apply. RATTLES enters at {0, 0}, then trades cells with the squire at {1, 0}, and the
    // scout goes back to the hand.
    game.Drag(game.UnitCardAt(0), game.Cell({0, 0}));
    game.Drag(game.Cell({0, 0}), game.Cell({1, 0}));
    game.Drag(game.Cell({2, 2}), game.Get("UnitOpList@Main"));
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SQUIRE, SCOUT));
    // IsInBattle has to agree with the coordinate, whose x is negative for OFF_GRID; the equipment
    // may be anything.
    const auto isCard = [](int unitID, Vec2i coord) {
        return testing::FieldsAre(coord.x >= 0, coord, unitID, testing::_);
    };
    EXPECT_THAT(game.Run().CardList(), ElementsAre(isCard(SQUIRE, {0, 0}), isCard(RATTLES, {1, 0}),
                                                   isCard(SQUIRE, OFF_GRID), isCard(SCOUT, OFF_GRID)));
}

TEST_F(BattleScreen, AMergeOnTheGridTakesTheHandsCopiesFirst) {
    constexpr int PROMOTED = 110201;
    game.Enter({.Cards = {OnGrid(SQUIRE, {0, 0}),
                          OnGrid(SQUIRE, {1, 0}),
                          OnGrid(SQUIRE, {2, 0}),
                          {.UnitID = SQUIRE, .Equipments = {BOW}},
                          InHand(SCOUT)}});
    // Two more copies are used up besides the unit on this cell: first the one in the hand, whose
    // bow passes to the promoted unit, then the squire at {0, 0}. The one at {1, 0} is left over.
    game.Cell({2, 0})->GetComponent<MapCell>()->UpgradeUnit(PROMOTED, 2);
    game.Step();
    // A unit's equipment is listed as three places, with 0 for a free one.
    EXPECT_THAT(game.Run().CardList(),
                ElementsAre(OnGrid(SQUIRE, {1, 0}, {0, 0, 0}), OnGrid(PROMOTED, {2, 0}, {BOW, 0, 0}),
                            testing::Field(&CardData::UnitID, SCOUT)));
    EXPECT_EQ(game.TextAt("Txt@Population"), "2/3");
}

TEST_F(BattleScreen, AnInterruptedDragDropsItsUnitOnceAndLosesNothing) {
    game.Enter({.Cards = {InHand(SQUIRE), InHand(SCOUT), InHand(RATTLES)}});
    // A negative x lies left of the screen, where neither a cell nor the hand can take the unit.
    const Vec2 outside{-40, 300};
    game.DragBetween(game.PointOf(game.UnitCardAt(0)), outside);
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SQUIRE, SCOUT, RATTLES));

    game.Hold(game.UnitCardAt(0), game.Cell({1, 1}));
    game.Screenshot("Dragging");
    // Losing the focus ends the drag like a lifted finger, so the squire lands on {1, 1}. The drag
    // to the outside that follows must find it there and leave it there.
    game.App().SetFocus(false);
    game.Step(2);
    game.App().SetFocus(true);
    game.DragBetween(game.PointOf(game.Cell({1, 1})), outside);
    ASSERT_TRUE(game.UnitAt({1, 1}));

    // With multi-touch on, the second finger swaps the two; the first, lifted over another cell, must not drop the
    // card's new unit.
    Input::SetMultiTouchEnabled(true);
    game.Hold(game.UnitCardAt(0), game.Cell({1, 1}));
    game.Press({5, 5}, 1);
    game.Release({5, 5}, 1);
    game.MoveTo(game.PointOf(game.Cell({4, 1})));
    game.Release(game.PointOf(game.Cell({4, 1})));
    EXPECT_EQ(game.UnitAt({1, 1})->UnitID, SCOUT);
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SQUIRE, RATTLES));
    // Three cards went in, so a lost or doubled unit would change this count.
    EXPECT_EQ(game.Run().CardList().size(), 3u);
}

TEST_F(BattleScreen, EquipmentGoesToTheUnitUnderTheFingerIfItHasRoom) {
    game.Enter({.Cards = {OnGrid(SQUIRE, {0, 0}, {BOW, BOW, BOW}), OnGrid(SQUIRE, {1, 0}), InHand(SCOUT)},
                .Equipment = {SWORD, BOW, SWORD}});
    // This squire already wears three bows, so the sword has to stay in the list.
    game.Hold(game.EquipmentCardAt(0), game.Cell({0, 0}));
    game.Screenshot("Equipping");
    game.Release(game.PointOf(game.Cell({0, 0})));
    EXPECT_EQ(game.Run().EquipmentList().size(), 3u);

    // Index 1 is the bow; once it is gone, the two swords are at 0 and 1.
    game.Drag(game.EquipmentCardAt(1), game.Cell({1, 0}));
    EXPECT_THAT(WornBy(game.UnitAt({1, 0})), ElementsAre(BOW));
    // A card in the hand takes equipment just like a unit on the grid. The scout is the last card
    // of the run, hence back().
    game.Drag(game.EquipmentCardAt(0), game.UnitCardAt(0));
    EXPECT_THAT(game.Run().CardList().back().Equipments, testing::Contains(SWORD));

    game.Hold(game.EquipmentCardAt(0), game.EquipmentCardAt(0));
    game.Release(game.PointOf(game.EquipmentCardAt(0)));
    EXPECT_FALSE(game.Find("UIPanelEquipmentDetail")) << "a long press is no tap";
    game.Tap(game.EquipmentCardAt(0));
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(SWORD)) << "a tap must not equip the last target";
    EXPECT_TRUE(game.Find("UIPanelEquipmentDetail"));
}

TEST_F(BattleScreen, TheHandTurnsItsPagesAndComesBackFromAnEmptiedOne) {
    // Six cards fill a page, so the scout at index 6 sits alone on the second one.
    std::vector<CardData> cards(6, InHand(SQUIRE));
    cards.push_back(InHand(SCOUT));
    game.Enter({.Cards = cards, .Equipment = std::vector(9, SWORD)});
    game.Screenshot("FullHands");
    EXPECT_FALSE(game.Find("UnitOpList@Main/Btn@LastPage"));
    game.Drag(game.EquipmentCardAt(0), game.Get("UnitOpList@Main/Btn@NextPage"));
    EXPECT_EQ(game.Run().EquipmentList().size(), 9u) << "the next page's first card lies hidden there";

    game.Tap("UnitOpList@Main/Btn@NextPage");
    game.Wait(0.5f);
    // Taking the scout empties the second page. The hand must then turn back by itself, and its
    // six cards need no arrows.
    game.Drag(game.UnitCardAt(6), game.Cell({0, 0}));
    game.Wait(0.5f);
    EXPECT_EQ(game.UnitAt({0, 0})->UnitID, SCOUT);
    EXPECT_TRUE(game.CanTap(game.UnitCardAt(0)));
    EXPECT_FALSE(game.Find("UnitOpList@Main/Btn@LastPage") || game.Find("UnitOpList@Main/Btn@NextPage"));
}

TEST_F(BattleScreen, AUnitPageShowsItsUnitsAndReportsAPressOnTheirCards) {
    game.Enter({.Cards = {InHand(SQUIRE)}});
    // Sets up a UnitPage of its own with three cards to a page, borrowing the hand's card
    // template, so the page is tested apart from the hand.
    Templates::Define("Barracks", R"(
        <ScrollView size="600 200" with="UnitPage" countPerPage="3" tplPage="Page" tplCell="template:HandUnitCard">
          <HorizontalLayout name="Pages" align="left" fit="width"/><HorizontalLayout name="Page" active="false"/>
        </ScrollView>)");
    Node* screen = game.Get("UIPanelBattle");
    const auto page = Templates::Instantiate("Barracks", screen)->GetComponent<UnitPage>();
    std::vector<int> reported;
    // Both callbacks run the same function, so a single tap reports its unit twice, once for the
    // press and once for the release.
    page->DelPickUpCard = page->DelPutDownCard = [&](UnitCard* card) { reported.push_back(card->MyUnit()->UnitID); };
    const auto make = [](int id) { return BattleField::Instance().CreateBattleUnit(id, BattleCamp::Player); };
    page->LoadData({make(SCOUT), make(RATTLES)}, screen->GetComponent<Canvas>());

    game.Tap(page->GetNode()->GetComponentsInChildren<UnitCard>().at(1)->GetNode());
    EXPECT_THAT(reported, ElementsAre(RATTLES, RATTLES));
}

TEST_F(BattleScreen, TheTimerRunsOnTheFightsClockAndThenRaisesTheDamage) {
    game.Enter({.Cards = {OnGrid(SQUIRE, {0, 0}), InHand(SCOUT)}});
    game.Tap("TabButton@SpeedUp");
    EXPECT_EQ(Time::Scale(), 1) << "only a fight is sped up";
    game.Tap("Btn@Start");
    // A million health keeps the units standing for longer than the timer runs. The maximum is
    // raised first so that the current health fits under it.
    for (BattleUnit* unit : BattleField::Instance().AllUnits()) {
        unit->UnitAttr().ChangeBaseAttr(AttrName::MaxHP, 1000000);
        unit->UnitAttr().SetCurHP(1000000);
    }
    // While the fight runs, the grid takes no unit from the hand, not even on a free cell.
    game.Drag(game.UnitCardAt(0), game.Cell({5, 0}));
    EXPECT_THAT(game.HandUnitIDs(), ElementsAre(SCOUT));

    // The notice is due between 29 and 30 seconds. About a second after it appears, the bonus has
    // grown by 20 points, from 200 to 220 percent.
    game.Wait(29);
    EXPECT_FALSE(game.Find("Gob@DmgAddition"));
    game.WaitFor("Gob@DmgAddition", 1);
    EXPECT_EQ(game.TextAt("Txt@DmgAddition"), "+200%");
    // The tap before the fight had switched the speed-up on; this one switches it off again.
    game.Tap("TabButton@SpeedUp");
    EXPECT_EQ(Time::Scale(), 1);
    game.Wait(1.1f);
    EXPECT_EQ(game.TextAt("Txt@DmgAddition"), "+220%");
    game.Screenshot("TimeOut");
}

TEST_F(BattleScreen, FloatingTextsAreReusedWithTheNewestOnTop) {
    game.Enter({.Cards = {OnGrid(SQUIRE, {0, 0})}});
    const auto jump = [&](const char* text, bool isCritical) {
        UIUtils::JumpText(game.UnitAt({0, 0})->MyRct(), text, Color::White(), isCritical, 0, 30);
    };
    jump("1", true);
    jump("2", false);
    EXPECT_TRUE(game.Find("Tpl@HudJumpText[0]/Critical"));
    // After 0.9 seconds both texts have run out. They are hidden and kept, and the driver's Find
    // passes over hidden nodes.
    game.Wait(0.9f);
    EXPECT_FALSE(game.Find("Tpl@HudJumpText"));

    jump("3", false);
    const Ref<Node> texts = game.Get("Ctn@JumpText");
    // Still two nodes, so the third text took over a used one. It has to be the last child, which
    // is drawn on top, and must not keep a critical mark from its earlier use.
    EXPECT_EQ(texts->ChildCount(), 2);
    EXPECT_TRUE(texts->Child(1)->ActiveSelf());
    EXPECT_FALSE(game.Find("Tpl@HudJumpText/Critical"));
}

TEST_F(BattleScreen, UnitBarsShowTheSideAndLagBehindAHitAndMarksFollowTheHeldPiece) {
    game.Enter({.Cards = {OnGrid(SQUIRE, {0, 0}, {BOW, BOW, BOW}), OnGrid(SQUIRE, {1, 0})}, .Equipment = {SWORD}});
    BattleUnit* full = game.UnitAt({0, 0});
    BattleUnit* squire = game.UnitAt({1, 0});
    // Looks below the unit's own display, since two units have parts of the same name. The node's
    // Find also returns hidden parts, which the checks for inactive ones rely on.
    const auto part = [](const BattleUnit* unit, std::string_view path) {
        return unit->StateDisplay()->GetNode()->Find(path);
    };
    const auto shows = [&](const BattleUnit* unit, std::string_view path) { return part(unit, path)->ActiveSelf(); };
    const auto fill = [&](const BattleUnit* unit, std::string_view path) {
        return part(unit, path)->GetComponent<Image>()->FillAmount();
    };
    const BattleUnit* foe = nullptr;
    // The opponent's column is left open, so the six cells of row 3 are searched for the first
    // unit.
    for (int x = 0; x < 6 && !foe; ++x) foe = game.UnitAt({x, 3});
    ASSERT_TRUE(foe);
    EXPECT_TRUE(shows(squire, "Scale/Bars/Hp/Green") && shows(foe, "Scale/Bars/Hp/Red"));
    EXPECT_FALSE(shows(squire, "Scale/Bars/Hp/Red") || shows(foe, "Scale/Bars/Hp/Green"));
    EXPECT_EQ(shows(squire, "Scale/Bars/Mp"), squire->UnitAttr()[AttrName::MaxMP] > 0);

    squire->UnitAttr().SetCurHP(squire->UnitAttr()[AttrName::MaxHP] / 2);
    EXPECT_NEAR(fill(squire, "Scale/Bars/Hp/Green"), 0.5f, 0.01f);
    // The green bar falls to half at once, while the cached bar is still near full and catches up
    // within 0.35 seconds.
    EXPECT_GT(fill(squire, "Scale/Bars/Hp/GreenCache"), 0.9f);
    game.Wait(0.35f);
    EXPECT_NEAR(fill(squire, "Scale/Bars/Hp/GreenCache"), 0.5f, 0.01f);

    // The sword is held over an empty cell, so the marks must come from holding it and not from a
    // unit under the finger.
    game.Hold(game.EquipmentCardAt(0), game.Cell({3, 1}));
    EXPECT_TRUE(shows(squire, "Scale/Recommend") && shows(full, "Scale/EquipmentFull"));
    EXPECT_FALSE(shows(squire, "Scale/EquipmentFull") || shows(full, "Scale/Recommend"));
    game.Release(game.PointOf(game.Cell({3, 1})));
    EXPECT_FALSE(shows(squire, "Scale/Recommend") || shows(full, "Scale/EquipmentFull"));

    // Changing the camp has to recolour the bar of a unit that is already on the field.
    squire->SetCamp(BattleCamp::Opponent);
    EXPECT_TRUE(shows(squire, "Scale/Bars/Hp/Red"));
    EXPECT_FALSE(shows(squire, "Scale/Bars/Hp/Green"));
}

TEST_F(BattleScreen, TheExperienceBarWrapsAtANewGradeAndStopsAtTheTop) {
    game.Enter({.Cards = {InHand(SQUIRE)}});
    const auto expFor = [](int grade) { return TableGrade::Instance().GetData(grade)->ExpRequired; };
    // The experience between grades 2 and 3, which is the length of the bar at grade 2. With
    // thresholds of 10 and 30 it would be 20, and the text below would read EXP:10/20.
    const int step = expFor(3) - expFor(2);
    // One point short of grade 2 brings the bar near its end before the jump to the next grade.
    game.Run().SetExp(expFor(2) - 1);
    game.Wait(0.4f);
    game.Run().SetExp(expFor(2) + step / 2);
    EXPECT_EQ(game.TextAt("Txt@PlayerGrade"), "Lv.2");
    // The label changes at once, but the bar first runs to the end of the old grade and then
    // starts over, so a quarter of a second in it is still nearly full.
    game.Wait(0.25f);
    EXPECT_GT(game.Get<Image>("Img@Exp")->FillAmount(), 0.9f);
    game.Wait(0.5f);
    EXPECT_EQ(game.TextAt("Txt@Exp"), Format("EXP:{0}/{1}", step / 2, step));

    // Far above the last threshold there is no next grade to count towards, so a word replaces the
    // numbers.
    game.Run().SetExp(1000000);
    game.Wait(0.4f);
    EXPECT_EQ(game.TextAt("Txt@Exp"), "Max");
}

TEST_F(BattleScreen, StatisticsRankTheFightAndStayReadableAtTheNextTry) {
    const RunDriver::Setup setup{.Cards = {OnGrid(SQUIRE, {1, 2}, {SWORD, BOW}), OnGrid(SCOUT, {3, 1})}};
    game.Enter(setup);
    game.Tap("Rct@ShowBtn");
    game.Tap("Btn@Start");
    game.Wait(3);
    game.Screenshot("Statistics");
    EXPECT_GE(std::stoi(game.TextAt("Cell 0/Value")), std::stoi(game.TextAt("Cell 1/Value")));
    // std::stof stops at the percent sign. Both shares are rounded for display, so their sum may
    // miss 100 by about 0.01.
    EXPECT_NEAR(std::stof(game.TextAt("Cell 0/Ratio")) + std::stof(game.TextAt("Cell 1/Ratio")), 100, 0.011f);
    game.Tap("Tab@Therapy");
    // Even the top row has healed nothing, so the total is 0, and a share of it must still be
    // readable.
    EXPECT_EQ(game.TextAt("Cell 0/Ratio"), "0%");

    // The rows are now those of the saved battle, and no unit stands behind them.
    BattleField::Instance().DelOver(false);
    game.Enter(setup);
    game.Tap("Cell 1");
    EXPECT_TRUE(game.Find("UIPanelUnitDetail"));
    // The node's Find returns the button even while it is hidden, so the check is on its active
    // flag.
    EXPECT_FALSE(game.Find("UIPanelUnitDetail/UnitInfo@Display")->Find("Btn@Check")->ActiveSelf());
}

// Needs an account on the server, since the refill is recorded there, and so does without the
// local battles of the fixture. With no speed-ups left, the tap opens an offer; the video then
// brings 5 without switching the speed-up on.
TEST(SpeedUp, AVideoRefillsItOnTheServerAndLeavesItOff) {
    RunDriver game;
    game.SkipToHome({}, [](standin::Account& player) { player.Profile->set_cardacc(0); });
    game.Tap("UIPanelChapter/Btn@Start");
    game.Tap("UIPanelHeroChoose/Btn@Choose");
    game.WaitForBattle();
    game.Tap("TabButton@SpeedUp");
    game.Tap("Btn@ADGet");
    game.WatchVideo();
    EXPECT_FALSE(game.Find("UIPanelAddSpeedUp"));
    EXPECT_FALSE(game.Run().IsSpeedUp());
    // The number stands between rich-text tags, hence the brackets around it.
    EXPECT_THAT(game.TextAt("Txt@SpeedUpCount"), testing::HasSubstr(">5<"));
}

}  // namespace
}  // namespace threefold
