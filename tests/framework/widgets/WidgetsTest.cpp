/*
 * Builds widgets from markup, steps the frame loop, and checks positions, texts, meshes and
 * callbacks. Widgets that need the framework hang below the UI root of a FrameworkDriver, the
 * others on a plainer driver. Many changes take effect in a later frame or after a set time, so an
 * expected value often depends on the steps run before it. Callbacks append to a list or string,
 * so their order and repeats are checked along with the values.
 */
#include <gmock/gmock.h>

#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"
#include "framework/widgets/ExtendImage.h"
#include "framework/widgets/GameTrigger.h"
#include "framework/widgets/ListView.h"
#include "framework/widgets/Motions.h"
#include "framework/widgets/ResBar.h"
#include "framework/widgets/ResShower.h"
#include "framework/widgets/StarShower.h"
#include "framework/widgets/TabButton.h"
#include "framework/widgets/UIToggleSwap.h"
#include "support/CanvasDriver.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

class TestList : public ListView<ListCell> {
    COMPONENT(TestList, IListView)

public:
    int Items = 0, Loads = 0;

    void Load(int items) {
        Items = items;
        LoadData();
    }
    int Count() const override { return Items; }

private:
    void ConfigCell(ListCell& cell) override { cell.GetNode()->SetName(Format("Item{0}", cell.Index())); }
    void AfterLoad() override { ++Loads; }
};
REGISTER_COMPONENT(TestList)

TEST(ListView, ReusesItsCellsAndFocusesOneAfterLayout) {
    CanvasDriver ui(R"(<ScrollList name="List" size="400" with="TestList" tplCell="Cell">
        <ListCell name="Cell" active="false" height="100"/></ScrollList>)");
    const auto list = ui.Get<TestList>("List");
    list->FocusTo(3);
    ui.Step();
    list->Load(10);
    // The load of 4 takes this cell out of sight and the load of 12 brings back the same node, so
    // surplus cells are kept for reuse.
    const Ref<Node> ninth = ui.Get("Item9");
    list->Load(4);
    EXPECT_FALSE(ui.Find("Item4"));
    list->Load(12);
    EXPECT_EQ(ui.Get("Item9"), ninth);
    // No frame has run yet. The next one brings the count to 3, one for each load rather than one
    // for the frame.
    EXPECT_EQ(list->Loads, 0);

    list->FocusTo(6);
    ui.Step();
    EXPECT_EQ(list->Loads, 3);
    EXPECT_EQ(ui.RectOf("Item6").Center(), Vec2(0, 0));
    // Row 11 is the last, so the list cannot centre it and stops at its lower end.
    list->FocusTo(11);
    ui.Step();
    EXPECT_EQ(ui.Get<ScrollView>("List")->NormalizedPosition(), Vec2(0, 0));

    // A hidden list completes its load at once, without a Step.
    list->Show(false);
    list->Load(0);
    EXPECT_EQ(list->Loads, 4);
}

TEST(Widgets, TabsAndSwitchesReportEveryUse) {
    FrameworkDriver game;
    game.Build(
        R"(<Node><Tab name="Tab" index="2" y="300"/><Switch name="Switch"/><StarShower name="Stars" y="-300"/></Node>)",
        UIManager::Instance().UIRoot()->GetNode());
    std::vector<int> heard;
    const auto tab = game.Get<TabButton>("Tab");
    tab->DelClick = [&](int index) { heard.push_back(index); };
    tab->SetLocked(true);
    game.Tap("Tab");

    const auto toggle = game.Get<UIToggleSwap>("Switch");
    toggle->OnSwitch = [&](bool isOn) { heard.push_back(isOn); };
    // This call is silent, while SetIsOn reports although the value stays true. The tap then
    // reports false. The locked tab has already reported its index 2.
    toggle->SetIsOnWithoutEvent(true);
    toggle->SetIsOn(true);
    game.Tap("Switch");
    EXPECT_THAT(heard, ElementsAre(2, true, false));

    game.Get<StarShower>("Stars")->SetCount(2);
    EXPECT_TRUE(game.Find("Star2"));
    EXPECT_FALSE(game.Find("Star3"));
}

struct ResBarTest : testing::Test {
    ResBarTest() {
        Game.Build(R"(<ResBar name="Bar" y="700"/>)", UIManager::Instance().UIRoot()->GetNode());
        Bar = Game.Get<ResBar>("Bar");
        Bar->InitBar([this] { return Coins; }, UIManager::Instance().UICam());
        // Refreshes before the callback is set, so the starting 10 does not enter Shown.
        Bar->RefreshRes();
        Game.Get<ResShower>("Bar")->DelResRefresh = [this] { Shown.push_back(Game.Get<Text>("Count")->GetText()); };
    }
    void Gain(int coins) {
        // The total rises first, so that the getter given to InitBar already returns the new
        // amount when the icons start.
        Coins += coins;
        Bar->FlyResUI({}, coins);
    }
    // One child of the icon is there without any flight and is not counted.
    int FlyingIcons() const { return Game.Get("Bar/Icon")->ChildCount() - 1; }

    FrameworkDriver Game;
    Ref<ResBar> Bar;
    int Coins = 10;
    std::vector<std::string> Shown;
};

TEST_F(ResBarTest, AGainFliesInFromTheMiddleAndThenCountsUp) {
    // Twenty icons carry 103 coins. 103 / 20 is 5, so 19 of them count from 10 up to 105, and the
    // last brings the remaining 8 for 113.
    Gain(103);
    EXPECT_EQ(FlyingIcons(), 20);
    EXPECT_LT(glm::distance(ScreenPositionOf(*Game.Get("Flying")), Vec2(270, 480)), 1);
    EXPECT_EQ(Game.Get<Text>("Change")->GetText(), "+103");
    Game.Wait(0.75f);
    EXPECT_EQ(FlyingIcons(), 20);
    EXPECT_EQ(Game.Get<Text>("Change")->Alpha(), 1);
    EXPECT_THAT(Shown, ElementsAre());
    Game.Wait(1.5f);
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_EQ(Game.Get<Text>("Change")->Alpha(), 0);
    ASSERT_EQ(Shown.size(), 20u);
    EXPECT_THAT((std::vector{Shown[0], Shown[18], Shown[19]}), ElementsAre("15", "105", "113"));
}

TEST_F(ResBarTest, ASecondGainTakesOverTheCountAndACostShowsAtOnce) {
    Gain(5);
    Game.Wait(0.5f);
    Gain(2);
    Game.Wait(2);
    // The 10 comes from this argument, as Coins still stands at 17, and it shows without a wait.
    Bar->PopRes(-7, 10);
    EXPECT_THAT(Shown, ElementsAre("11", "17", "10"));
    EXPECT_EQ(Game.Get<Text>("Change")->GetText(), "-7");
    EXPECT_EQ(ResShower::ToCustomFloat(1234, 0.01f, 2), "12.34");
}

TEST_F(ResBarTest, APopStopsWhateverElseMovesItsChangeText) {
    const Ref<Node> change = Game.Get("Change");
    const float home = change->AnchoredPosition().x;
    // Left alone, this tween would still be carrying the text away from home when the position is
    // checked, 0.7 seconds into its 1 second.
    Tween::AnchoredMoveX(change.Get(), home + 300, 1);
    Game.Wait(0.2f);
    Bar->PopRes(-7, 10);
    Game.Wait(0.5f);
    EXPECT_EQ(change->AnchoredPosition().x, home);
}

TEST(ExtendImage, CutsItsBordersAndSqueezesItsCentre) {
    CanvasDriver ui(R"(<ExtendImage sprite="White_Round" size="260 100" pivot="left" fill="horizontal"/>)");
    const auto image = ui.Get<ExtendUI::ExtendImage>("ExtendImage");
    const float border = image->GetSprite()->Border().Left / image->GetSprite()->Size().x;
    // A fill of 0.05 is 13 units, half of a border drawn 26 wide, so the single column ends at
    // half the border's U. At 0.5 the centre is cut short, but its whole texture is squeezed in,
    // up to 1 - border. At 0.95 the right border is half drawn.
    for (const auto& [fill, columns, lastU] : {std::tuple(0.05f, 1u, border / 2), std::tuple(0.5f, 2u, 1 - border),
                                               std::tuple(0.95f, 3u, 1 - border / 2), std::tuple(1.0f, 3u, 1.0f)}) {
        image->SetFillAmount(fill);
        ImageMesh mesh;
        image->PopulateMesh(mesh);
        // Each column has three rows of quads with four vertices each.
        ASSERT_EQ(mesh.Vertices.size(), columns * 3 * 4) << fill;
        EXPECT_NEAR(mesh.Vertices.back().Position.x, 260 * fill, 0.01f);
        EXPECT_NEAR(mesh.Vertices.back().Uv.x, lastU, 0.001f);
    }
}

TEST(ExtendImage, ShrinksOnlyTheBordersOfTheAxisThatIsTooShortForThem) {
    CanvasDriver ui(R"(<ExtendImage sprite="White_Round" size="260 26" pivot="left" fill="horizontal"/>)");
    const auto image = ui.Get<ExtendUI::ExtendImage>("ExtendImage");
    const Insets& border = image->GetSprite()->Border();
    ImageMesh mesh;
    image->PopulateMesh(mesh);
    ASSERT_FALSE(mesh.Vertices.empty());
    // The lower left quad: its third corner is where the borders end.
    const Vec2 corner = mesh.Vertices[2].Position - mesh.Vertices[0].Position;
    EXPECT_NEAR(corner.x, border.Left, 0.01f);
    // The two borders share the height of 26 in proportion, so equal ones would get 13 each. The
    // width has room and keeps the full left border.
    EXPECT_NEAR(corner.y, 26 * border.Bottom / (border.Bottom + border.Top), 0.01f);
}

TEST(Widgets, ExpandersFollowTheScreensShape) {
    CanvasDriver ui(R"(<Node name="Back" with="HExpander WExpander"/>)");
    // The tall screen keeps a width of 1080. The second has a shape of 3 to 4, so the height stays
    // 1920 and the width grows to 1440.
    for (const auto& [screen, size] :
         {std::pair(Vec2i(1080, 2340), Vec2(1080, 2340)), std::pair(Vec2i(1536, 2048), Vec2(1440, 1920))}) {
        ui.App().SetScreenSize(screen);
        ui.Step();
        EXPECT_EQ(glm::round(ui.Get("Back")->Size()), size);
    }
}

TEST(Widgets, TemplatesMoveByThemselves) {
    CanvasDriver ui(R"(<Node name="Goal" position="400 400"/><DoMoveConnect moveDest="Goal" moveTime="2"/>
        <DoMoveLocal x="10" moveDelta="0 100" moveTime="2"/><AutoRotate rotateSpeed="30"/><AlwaysLookAt lookTrans="Goal"/>
        <DelayDestroy delay="2"/><Image with="ImageFrameAni" sprFrames="White;White_Ring;White_Circle" frameRate="1000"/>)");
    const auto frame = [&] { return ui.Get<Image>("Image")->GetSprite()->Name(); };
    const std::string first = frame();
    ui.Step();
    EXPECT_NE(frame(), first);
    // A step shows one new sprite even at a rate of 1000, so three steps go round all three.
    ui.Step(2);
    EXPECT_EQ(frame(), first);

    // The 149 steps so far are about 2.5 seconds, in which 30 degrees a second make 75.
    // DoMoveConnect has started over after 2 seconds and is a quarter of the way to 400, while
    // DoMoveLocal is on its way back from 100.
    ui.Step(146);
    EXPECT_NEAR(ui.Get("DoMoveConnect")->AnchoredPosition().x, 100, 7);
    EXPECT_NEAR(ui.Get("DoMoveLocal")->AnchoredPosition().y, 75, 2);
    EXPECT_NEAR(ui.Get("AutoRotate")->Rotation(), 75, 1);
    EXPECT_NEAR(ui.Get("AlwaysLookAt")->Rotation(), 45, 0.01f);
    EXPECT_FALSE(ui.Find("DelayDestroy"));
}

TEST(Widgets, AShakeEndsWhereItBeganAndATriggerNoticesItsVisitors) {
    Driver driver;
    driver.Build(R"(<Node><Camera with="ScreenShake" cam="."/><GameTrigger size="2"/><Collider size="2"/></Node>)");
    std::string heard;
    const auto trigger = driver.Get<GameTrigger>("GameTrigger");
    trigger->DelTriggerEnter = [&](Collider*) { heard += "("; };
    trigger->DelTriggerStay = [&](Collider*) { heard += "."; };
    trigger->DelTriggerExit = [&](Collider*) { heard += ")"; };
    driver.Get<ScreenShake>("Camera")->Shake(0.2f);
    driver.Step(3);
    const auto camera = driver.Get<Camera>("Camera");
    EXPECT_THAT(glm::length(camera->Viewport().Min), testing::AllOf(testing::Gt(0), testing::Lt(0.015f)));
    // Each box reaches 1 from its centre, so at a distance of 5 they part. Before that, three
    // steps gave one enter and two stays.
    driver.Get("Collider")->SetPosition({5, 0});
    driver.Wait(0.3f);
    EXPECT_EQ(camera->Viewport(), (Rect{{0, 0}, {1, 1}}));
    EXPECT_EQ(heard, "(..)");
}

}  // namespace
}  // namespace threefold
