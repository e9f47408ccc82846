/*
 * Plays the battle screens through scripted taps and checks what the unit and equipment cards
 * show. The Details tests share a fixture that runs a game with a squire on cell {0, 0}, drives
 * its popups by node path, and compares the screen with both the run's record and the unit on the
 * field. The other tests build a single cell or popup under the UI root, feed it values directly
 * and read back its text, icons, size or draw order. Table-driven cases mostly reuse one node or
 * panel from case to case, so something left over from the case before counts as a failure.
 */
#include <gmock/gmock.h>

#include "battle/bonus/BlessManager.h"
#include "battle/unit/Avatar.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Templates.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/LanguageManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "support/FrameworkDriver.h"
#include "support/RunDriver.h"
#include "ui/battle/blessings/BlessCells.h"
#include "ui/battle/cells/AttrCells.h"
#include "ui/battle/cells/UnitAvatarItem.h"
#include "ui/battle/cells/UnitInfoItems.h"
#include "ui/battle/details/EquipmentDetailAffixList.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"
#include "ui/battle/details/UIPanelUnitDetail.h"
#include "ui/battle/picks/UIPanelUnitObtain.h"

namespace threefold {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int SQUIRE = 110101, SCOUT = 110102;
constexpr int SWORD = 22101, BOW = 22102, DAGGER = 22103;

struct Details : testing::Test {
    RunDriver game{{RunDriver::LOCAL_TEST}};

    // The bag's order matters to callers, since the bag popup's buttons are addressed by index:
    // with {BOW, SWORD, DAGGER}, Btn@Choose[1] takes the sword.
    void InspectSquire(std::vector<int> bag = {}) {
        game.Enter({.Cards = {{.IsInBattle = true, .Coord = {0, 0}, .UnitID = SQUIRE}}, .Equipment = std::move(bag)});
        game.Tap(game.Cell({0, 0}));
        game.Wait(0.5f);
    }
    // The second press comes while the popup is closing.
    void PressTwice(std::string_view path) {
        game.Wait(0.5f);
        game.Tap(path);
        // Calls the button's own Click straight after the tap, with no wait between, so the popup
        // has no time to finish closing.
        game.Get<Button>(path)->Click();
        game.Wait(0.5f);
    }
    // Reads the unit on the field, not the run's card record, so that a test can check that the
    // two agree.
    std::vector<int> Worn() const { return game.UnitAt({0, 0})->UnitEquipmentMgr().GetAvailableEquipments(); }
};

TEST_F(Details, SlotsEquipAndUnloadOncePerOpening) {
    InspectSquire({BOW, SWORD, DAGGER});
    const std::string bareAttack = game.TextAt("UIPanelUnitDetail/Attack/Value");
    game.Tap("UIPanelUnitDetail/Slot0");
    PressTwice("UIPanelEquipmentBag/Btn@Choose[1]");
    // Only index 1 has left the bag. A second press that counted would have taken another piece
    // too.
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(BOW, DAGGER));
    EXPECT_NE(game.TextAt("UIPanelUnitDetail/Attack/Value"), bareAttack);

    // The third slot is tapped while one piece is worn, yet the bow is expected second in the worn
    // list, with no gap. It is index 0 of the remaining {BOW, DAGGER}, and this time it is
    // equipped from its details instead of from the bag.
    game.Tap("UIPanelUnitDetail/Slot2");
    game.Wait(0.5f);
    game.Tap("UIPanelEquipmentBag/Btn@Check[0]");
    PressTwice("UIPanelEquipmentDetail/Btn@Click");
    EXPECT_FALSE(game.Find("UIPanelEquipmentBag"));
    EXPECT_THAT(Worn(), ElementsAre(SWORD, BOW));

    // The same details button now unloads, since the piece is worn. The sword goes to the end of
    // the bag, giving {DAGGER, SWORD}, and the bow stays both on the card's record and on the
    // unit.
    game.Tap("UIPanelUnitDetail/Slot0");
    PressTwice("UIPanelEquipmentDetail/Btn@Click");
    EXPECT_THAT(game.Run().EquipmentList(), ElementsAre(DAGGER, SWORD));
    EXPECT_THAT(game.Run().CardList().at(0).Equipments, Contains(BOW));
    EXPECT_THAT(Worn(), ElementsAre(BOW));
}

TEST_F(Details, InAFightTheCardIsLiveButLocked) {
    // The bow in the bag gives the free slot something to take, so a missing Add sign below is due
    // to the fight and not to an empty bag.
    game.Enter({.Cards = {{.IsInBattle = true, .Coord = {0, 0}, .UnitID = SQUIRE, .Equipments = {SWORD}}},
                .Equipment = {BOW}});
    BattleUnit* squire = game.UnitAt({0, 0});
    game.Tap("Btn@Start");
    BQUtils::OpenPanel<UIPanelUnitDetail>({.DisplayUnit = squire, .ShowAttrDetail = true});
    game.Wait(0.5f);
    EXPECT_FALSE(game.Find("UIPanelUnitDetail/Slot1/Add"));
    game.Tap("UIPanelUnitDetail/Slot0");
    EXPECT_FALSE(game.Find("UIPanelEquipmentDetail/Btn@Click"));
    BQUtils::ClosePanel<UIPanelEquipmentDetail>();

    game.Tap("UIPanelUnitDetail/Btn@Check");
    // Counts afresh on each call, so the same lambda serves before and after the attribute
    // changes.
    const auto rows = [&] { return game.Get("UIPanelAttrDetail")->GetComponentsInChildren<AttrCell>().size(); };
    const auto rowsBefore = rows();
    squire->UnitAttr().ChangeAdditionAttr(AttrName::HealingEffect, 5);
    EXPECT_EQ(rows(), rowsBefore + 1);

    // Opens the panel again with fixed attributes and no live unit. The squire's later change to
    // 123 must not reach it, so the health has to stay at 7.
    BQUtils::OpenPanel<UIPanelUnitDetail>({.UnitID = SCOUT, .DisplayAttr = {.CurHP = 7}, .ShowAttrDetail = true});
    game.Step();
    squire->UnitAttr().SetCurHP(123);
    EXPECT_EQ(game.TextAt("UIPanelUnitDetail/Health/Value"), "7");
    EXPECT_FALSE(game.Find("UIPanelUnitDetail/Btn@Check")) << "there is no live unit to list";
}

TEST_F(Details, OnlyThePlayersRealAffixesGetALine) {
    game.WaitForBattle();
    const int affix = TableAffix::Instance()[0]->AffixID;
    // Two entries carry an id from the affix table and one carries 0, so three entries should give
    // two lines.
    EquipmentAwakeManager::Instance().SetEquipmentAwakeInfo(
        {{SWORD, {.EquipmentID = SWORD, .CurAffixList = {{.AffixID = affix}, {.AffixID = 0}, {.AffixID = affix}}}}});
    // The unload button adds 100 to the height (960 to 1060), and without the two lines the window
    // is 260 lower (700). The opponent's case comes last, so lines left from the player's cases
    // would break its count of 0.
    const struct {
        BattleCamp Camp;
        EquipmentOpType Op;
        std::size_t Lines;
        float Height;
    } cases[] = {
        {BattleCamp::Player, EquipmentOpType::None, 2, 960},
        {BattleCamp::Player, EquipmentOpType::Unload, 2, 1060},
        {BattleCamp::Opponent, EquipmentOpType::None, 0, 700},
    };
    for (const auto& [camp, op, lines, height] : cases) {
        BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = SWORD, .OpType = op, .MasterCamp = camp});
        const Ref<Node> window = game.Get("UIPanelEquipmentDetail/Rct@Bg");
        EXPECT_EQ(window->GetComponentsInChildren<EquipmentDetailAffixItem>().size(), lines);
        EXPECT_EQ(window->Size().y, height);
    }
}

TEST(UnitAvatarItem, ShowsOnlyTheLastFigureAskedForEvenIfHiddenMeanwhile) {
    FrameworkDriver game;
    const Ref<Node> node = Templates::Instantiate("UnitAvatarItem", UIManager::Instance().UIRoot()->GetNode());
    // Both calls come before any step, so the second request overtakes the first. The node is then
    // hidden while the steps run, and exactly one figure, the scout's, may remain.
    node->GetComponent<UnitAvatarItem>()->Init(SQUIRE, 1, 0);
    node->GetComponent<UnitAvatarItem>()->Init(SCOUT, 2, 0);
    node->SetActive(false);
    game.Step(5);
    node->SetActive(true);

    const auto figures = node->GetComponentsInChildren<Avatar>(true);
    ASSERT_EQ(figures.size(), 1);
    EXPECT_THAT(figures[0]->GetNode()->Name(), testing::HasSubstr("110102"));
}

TEST(UnitAvatarItem, CountsCopiesTowardsAMergeBelowTheTopLevel) {
    FrameworkDriver game;
    const Ref<Node> node = Templates::Instantiate("UnitAvatarItem", UIManager::Instance().UIRoot()->GetNode());
    // Gives 0 when the table has no unit of that level.
    const auto firstOfLevel = [](int level) {
        for (const auto& unit : TableUnitCard::Instance())
            if (unit.Level == level) return unit.UnitID;
        return 0;
    };
    node->GetComponent<UnitAvatarItem>()->Init(firstOfLevel(2), 2, 0);
    EXPECT_EQ(node->Find("Info/Level")->GetComponent<Text>()->GetText(), "Lv.2");
    EXPECT_TRUE(node->Find("Info/Copies")->ActiveSelf());
    EXPECT_EQ(node->Find("Info/Copies/Txt@Count")->GetComponent<Text>()->GetText(), "2/3");
    // Two copies of the three needed fill two thirds of the image; the tolerance allows for float
    // rounding.
    EXPECT_NEAR(node->Find("Info/Copies/Img@Count")->GetComponent<Image>()->FillAmount(), 2.0f / 3, 1e-4f);
    // The same node goes from level 2 to level 4, so the copies shown a moment ago must be hidden
    // again.
    node->GetComponent<UnitAvatarItem>()->Init(firstOfLevel(4), 1, 0);
    EXPECT_FALSE(node->Find("Info/Copies")->ActiveSelf());
}

TEST(UnitBaseAttr, ShowsTheIconOfItsAttributeAndASignedNumber) {
    FrameworkDriver game;
    const Ref<Node> node = Templates::Instantiate("TreasureAttrs", UIManager::Instance().UIRoot()->GetNode());
    UnitBaseAttr& cell = *node->GetComponentInChildren<UnitBaseAttr>();
    const Ref<Node> icons = cell.GetNode()->Find("Icons");
    // A -1 marks the number that is not given: {50, -1} reads "+50" and {-1, 12} reads "+12%".
    const struct {
        AttrName Attr;
        int Value, Ratio, Icon;
        const char* Shown;
    } cases[] = {
        {AttrName::PhysicalAttack, 50, -1, 1, "+50"},
        {AttrName::MaxHP, -1, 12, 0, "+12%"},
    };
    for (const auto& [attr, value, ratio, icon, shown] : cases) {
        cell.SetAttr(attr, value, ratio);
        // Checks every icon, so that the one lit by the case before must have gone out.
        for (int i = 0; i < icons->ChildCount(); ++i) EXPECT_EQ(icons->Child(i)->ActiveSelf(), i == icon) << shown;
        EXPECT_EQ(cell.GetNode()->Find("Value")->GetComponent<Text>()->GetText(), shown);
    }
}

TEST(UnitAvatarItem, FollowsItsPopupDownWhenTheOneBeneathCloses) {
    FrameworkDriver game;
    const auto beneath = BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = SWORD});
    const auto popup = BQUtils::OpenPanel<UIPanelUnitObtain>({.UnitID = SQUIRE});
    game.Step(5);
    // The popup was opened second and lies above this one. Its figure has a sorting order of its
    // own, which must stay exactly one above the popup's canvas after the close, or the figure
    // could be drawn at the wrong depth.
    beneath->Close();

    const auto figure = popup->GetNode()->GetComponentInChildren<Avatar>();
    EXPECT_EQ(figure->GetComponent<SortingGroup>()->SortingOrder(), popup->UICanvas()->SortingOrder() + 1);
}

TEST(Cards, EveryUnitPieceAndBlessingFitsInBothLanguages) {
    FrameworkDriver game;
    const auto expectFit = [&](const Ref<Node>& holder) {
        // The steps come before measuring, so that the new text is laid out first.
        game.Step(2);
        for (const auto& text : holder->GetComponentsInChildren<Text>())
            EXPECT_FALSE(text->Overflows()) << text->GetText();
    };
    // However long, a description keeps the size of the ones beside it.
    const auto expectFullSize = [](const Text& description) {
        // Text shrunk to fit would pass the overflow check, so the size shown is compared with the
        // size set.
        EXPECT_EQ(description.ShownFontSize(), description.FontSize()) << description.GetText();
    };
    const Ref<Node> blessing = Templates::Instantiate("BlessOffer", UIManager::Instance().UIRoot()->GetNode());
    BlessManager::Instance().ReadBlessFamily();
    for (const auto language : {SystemLanguage::English, SystemLanguage::ChineseSimplified}) {
        // Set before the cards are opened or filled, so each is built in the language under test.
        LanguageManager::Instance().SetLangType(language);
        for (const auto& unit : TableUnitCard::Instance()) {
            const Ref<Node> detail =
                BQUtils::OpenPanel<UIPanelUnitDetail>(UIDataUnitDetail::ViewOf(unit.UnitID))->GetNode();
            expectFit(detail);
            for (const auto& skill : detail->GetComponentsInChildren<UnitSkillItem>())
                expectFullSize(*skill->GetNode()->Find("Desc")->GetComponent<Text>());
        }
        for (const auto& piece : TableEquipment::Instance())
            expectFit(BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = piece.EquipmentID})->GetNode());
        for (const auto& row : TableBless::Instance()) {
            blessing->GetComponent<BlessItem>()->Init(row.BlessID, 0);
            expectFit(blessing);
            expectFullSize(*blessing->FindBelow("Txt@Desc")->GetComponent<Text>());
        }
    }
}

TEST(AttrCell, WritesSignsAndPercentages) {
    FrameworkDriver game;
    const Ref<Node> node = Templates::Instantiate("AttrCell", UIManager::Instance().UIRoot()->GetNode());
    const Text& number = *node->Find("Value")->GetComponent<Text>();
    // A value other than 0 wins over the ratio (50 and 9 give "+50"), and dodge's value is itself
    // written as a percentage. With both at 0 the cell keeps its last text, so the final case
    // depends on the "-12%" before it and the order must stay.
    const struct {
        AttrName Attr;
        int Value, Ratio;
        const char* Shown;
    } cases[] = {
        {AttrName::MaxHP, 50, 9, "+50"},
        {AttrName::Dodge, 5, 0, "+5%"},
        {AttrName::MaxHP, 0, -12, "-12%"},
        {AttrName::MaxHP, 0, 0, "-12%"},
    };
    for (const auto& [attr, value, ratio, shown] : cases) {
        node->GetComponent<AttrCell>()->SetAttr(attr, value, ratio);
        EXPECT_EQ(number.GetText(), shown);
        // The red part of the colour is 1 for a negative number and 0 otherwise, judged by the
        // first character of the expected text.
        EXPECT_EQ(number.GetColor().R, shown[0] == '-' ? 1 : 0);
    }
}

}  // namespace
}  // namespace threefold
