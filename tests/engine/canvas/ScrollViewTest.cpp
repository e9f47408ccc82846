/*
 * Checks scrolling, cell recycling and drawing on real canvases. Position 1 is the top of a list
 * and 0 its end, and expected places follow from the markup's sizes around a middle of (0, 0).
 * Most scrolling tests share LIST, whose 20 rows of 100 units make 2000 in a view of 400, leaving
 * 1600 to scroll. Rows feeds the recycling list, which asks it for counts, sizes and cells and
 * gets its cells back through TakeCell. The last test draws one crowded scene at two screen sizes
 * and compares the results.
 */
#include <gmock/gmock.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/RecyclingList.h"
#include "engine/canvas/Text.h"
#include "engine/render/DrawList.h"
#include "support/CanvasDriver.h"

namespace threefold {
namespace {

const std::string LIST = R"(<ScrollView name="List" size="400"><VerticalLayout name="Rows" fit="height" stretch="true">
    <Repeat count="20"><Button name="Row$i" height="100"/></Repeat></VerticalLayout></ScrollView>)";

TEST(ScrollView, ADragScrollsInsteadOfClickingAndCoastsToRest) {
    CanvasDriver ui(LIST);
    const auto list = ui.Get<ScrollView>("List");
    int clicks = 0;
    ui.Get<Button>("Row3")->Clicked = [&] { ++clicks; };
    EXPECT_EQ(list->VerticalPosition(), 1);
    // Rows 0 to 3 fill the view from 200 down to -200, so Row4 starts just below the edge and is
    // clipped.
    EXPECT_FALSE(ui.CanTap(ui.Get("Row4")));

    // The drag starts on Row3, and the content follows the finger, so Row3 is still under it at
    // the release. Only the drag itself keeps this from being a click.
    ui.DragBetween(At(0, -150), At(0, 150));
    const float released = list->VerticalPosition();
    // 300 of 1600 units gives 0.8125, and the tolerance of 0.03 allows for 48 units.
    EXPECT_NEAR(released, 1 - 300.0f / 1600, 0.03f);
    ui.Wait(3);
    const float rested = list->VerticalPosition();
    // Coasting has to add more than 160 units after the release, and by the end of three seconds
    // it must have stopped completely.
    EXPECT_LT(rested, released - 0.1f);
    ui.Wait(1);
    EXPECT_EQ(list->VerticalPosition(), rested);
    EXPECT_EQ(clicks, 0);
}

TEST(ScrollView, SpringsBackFromBeyondItsEndButTheWheelStopsThere) {
    CanvasDriver ui(LIST);
    const auto list = ui.Get<ScrollView>("List");
    ui.DragBetween(At(0, 150), At(0, -900));
    // Following the finger all the way would put the top of Row0 at 200 - 1050 = -850. The pull
    // gives way, but by less than the height of the view.
    EXPECT_THAT(ui.RectOf("Row0").Max.y, testing::AllOf(testing::Lt(100), testing::Gt(-200)));
    ui.Wait(1.5f);
    EXPECT_EQ(list->VerticalPosition(), 1);

    ui.Scroll(At(0, 0), -100);
    // The wheel asks for far more than there is and stops exactly at the end, with no overshoot to
    // spring back from.
    EXPECT_EQ(ui.RectOf("Row19").Min.y, -200);
    // A disabled view ignores both wheel and drag, so the position stays at 0.
    list->SetEnabled(false);
    ui.Scroll(At(0, 0), 1);
    ui.DragBetween(At(0, 150), At(0, -150));
    EXPECT_EQ(list->VerticalPosition(), 0);
}

TEST(ScrollView, ItsPositionCountsRowsAddedInTheSameFrame) {
    CanvasDriver ui(LIST);
    Instantiate(ui.Get("Row0"), ui.Get("Rows"))->SetName("Newest");
    // The new row makes the content 2100 high. Working from the old height would leave Newest
    // below the view instead of on its bottom edge.
    ui.Get<ScrollView>("List")->SetNormalizedPosition({1, 0});
    EXPECT_EQ(ui.RectOf("Newest"), (Rect{{-200, -200}, {200, -100}}));
}

TEST(ScrollView, ADragGoesToTheNearestViewThatScrollsThatWay) {
    CanvasDriver ui(R"(<ScrollView name="Pages" size="800" direction="horizontal" inertia="false"><Node size="2400 800">
        <Node dock="left" size="800">)" +
                    LIST + "</Node></Node></ScrollView>");
    const auto pages = ui.Get<ScrollView>("Pages"), list = ui.Get<ScrollView>("List");
    // 150 units across against 40 up, so the outer view takes the drag although it starts on the
    // list. It has 1600 units to scroll, so this is about 0.09.
    ui.DragBetween(At(100, 0), At(-50, 40));
    EXPECT_GT(pages->HorizontalPosition(), 0.05f);
    EXPECT_EQ(list->VerticalPosition(), 1);

    const float page = pages->HorizontalPosition();
    // Now 40 across against 200 up goes to the list, about 0.125 of its way. Pages has no inertia,
    // so its position can be compared exactly.
    ui.DragBetween(At(-100, -100), At(-140, 100));
    EXPECT_EQ(pages->HorizontalPosition(), page);
    EXPECT_LT(list->VerticalPosition(), 0.95f);
}

// Every tenth row is a heading: twice as tall, and from a template of its own.
struct Rows : Object, RecyclingSource {
    Ref<RecyclingCell> Heading, Line;
    int Count = 1000;

    int GetNumberOfCells() override { return Count; }
    float GetCellViewSize(int index) override { return index % 10 == 0 ? 200 : 100; }
    // The cell may have shown another row before, so everything that depends on the index is set
    // anew here. Naming the node after its row lets the tests look rows up.
    Ref<RecyclingCell> GetCellView(RecyclingList& list, int index) override {
        const auto cell = list.TakeCell(index % 10 == 0 ? Heading : Line);
        cell->GetNode()->SetName(Format("Cell {0}", index));
        // Leaves one cell inactive, so that the list has to wake it before it is used for another
        // row.
        if (index == 502) cell->GetNode()->SetActive(false);
        return cell;
    }
};

TEST(RecyclingList, KeepsOnlyTheVisibleRowsAlive) {
    CanvasDriver ui(
        R"(<RecyclingList name="List" size="400" spacing="10" padding="20"><RecyclingCell name="Heading" active="false">
        <Node name="Title"/></RecyclingCell><RecyclingCell name="Line" active="false"/></RecyclingList>)");
    const auto list = ui.Get<RecyclingList>("List");
    // Without a data source, reloading and jumping must do no harm and show no cells.
    list->ReloadData();
    list->JumpToDataIndex(0);
    EXPECT_THAT(list->ActiveCells(), testing::IsEmpty());

    auto rows = std::make_unique<Rows>();
    rows->Heading = list->GetNode()->Find("Heading")->GetComponent<RecyclingCell>();
    rows->Line = list->GetNode()->Find("Line")->GetComponent<RecyclingCell>();
    list->SetDataSource(rows.get());
    list->ReloadData();
    // The view's top is 200 and the padding brings it to 180. Cell 0 is a heading and ends at -20,
    // so after the spacing Cell 1 runs from -30 to -130.
    EXPECT_EQ(ui.RectOf("Cell 1"), (Rect{{-180, -130}, {180, -30}}));

    list->JumpToDataIndex(500);
    EXPECT_EQ(ui.RectOf("Cell 500").Max.y, 180);
    EXPECT_TRUE(ui.Find("Cell 500/Title"));
    // Its place, from -140 to -240, is partly in view, so it is missing only because the source
    // switched it off.
    EXPECT_FALSE(ui.Find("Cell 502"));
    for (int notch = 0; notch < 40; ++notch) ui.Scroll(At(0, 0), -1);
    for (const auto& cell : list->ActiveCells()) EXPECT_TRUE(cell->GetNode()->ActiveSelf());
    // An index past the end goes to the last row, and a position that is not a number must not
    // disturb that.
    list->JumpToDataIndex(5000);
    list->SetVerticalPosition(std::nanf(""));
    EXPECT_EQ(ui.RectOf("Cell 999").Min.y, -180);
    // Lines repeat every 110 units, so a view of 400 touches at most five. The bound shows that
    // the 1000 rows share a handful of nodes.
    EXPECT_LE(list->Content()->ChildCount(), 7);

    // The source dies while it is still set on the list. Scrolling and reloading after that must
    // end with an empty list.
    rows.reset();
    ui.Scroll(At(0, 0), 20);
    list->ReloadData();
    EXPECT_THAT(list->ActiveCells(), testing::IsEmpty());
}

TEST(Canvas, AWholeSceneLooksTheSameAtHalfAndFullSize) {
    // The sorting orders 10, 11 and 12 put the SortingGroup between the two canvases, so canvas
    // and world drawing have to interleave.
    CanvasDriver ui(R"(<Image anchor="stretch" color="#3F7FD9"/>
      <Canvas name="Behind" anchor="stretch" overrideSorting="true" sortingOrder="10">
        <Image sprite="Panel_Cream" dock="top" y="-40" width="1000" with="VerticalLayout" padding="40" spacing="20" stretch="true" fit="height">
          <Text text="AWAY Victory! 胜利 +1,280" fontSize="76" outline="7" shadow="0 -5" color="#FFE05C" fit="height"/>
          <Text color="#4A2C3F" align="top-left" fit="height" text="Merge three copies of a unit into one of the next level. It deals &lt;color=#D6353F>120% magic damage&lt;/color> to nearby enemies, jumping (briefly) off the field."/>
          <Text color="#4A2C3F" align="top-left" fit="height" text="合成三个相同的单位即可升级，对周围敌人造成&lt;color=#D6353F>120%魔法伤害&lt;/color>，并使其眩晕1.5秒。（每场战斗一次）"/>
          <HorizontalLayout height="120" spacing="20" expand="true" stretch="true">
            <Image name="Go" sprite="Button_Green" with="Button"><Text anchor="stretch" margin="20 0 20 16" text="Pressed" fontSize="46" outline="5"/></Image>
            <Image sprite="Button_Green" with="Button" interactable="false"><Text anchor="stretch" margin="20 0 20 16" text="Disabled" fontSize="46" outline="5"/></Image>
            <Image sprite="Button_Blue"><Text anchor="stretch" margin="20 0 20 16" text="Shrinks to fit in" wrap="false" fontSize="46" outline="5"/></Image>
          </HorizontalLayout>
          <HorizontalLayout height="100" spacing="30">
            <Image sprite="Bar_Green" size="400 40" fill="horizontal" fillAmount=".7"/>
            <Image sprite="Icon_Clock" fill="radial" fillAmount=".65"/>
            <Text size="300 50" color="#4A2C3F" overflow="ellipsis" text="A player with a long name"/>
          </HorizontalLayout>
        </Image>
        <Image sprite="Panel_Dark" y="-520" x="-240" size="520 760"><ScrollView name="List" anchor="stretch" margin="20">
          <VerticalLayout spacing="10" stretch="true" fit="height"><Repeat count="20">
            <Image sprite="Row_Blue" height="110"><Text text="Row $n 第${n}行" outline="4"/></Image>
          </Repeat></VerticalLayout></ScrollView></Image>
      </Canvas>
      <Canvas name="Front" anchor="stretch" overrideSorting="true" sortingOrder="12">
        <Image sprite="Ribbon_Red" position="290 -640" size="460 132"><Text y="16" text="In front" fontSize="48" outline="5"/></Image>
      </Canvas>
      <SortingGroup sortingOrder="11" position="200 -680"><Display_110101 scale="2.4"/></SortingGroup>)");
    ui.Get<ScrollView>("List")->SetVerticalPosition(0.6f);
    // The press is never released, so Go is drawn in its pressed state at both sizes.
    ui.Press(At(0, 0) + ui.RectOf("Go").Center());

    std::vector<size_t> vertexCounts;
    for (const Vec2i& size : {Vec2i(1080, 1920), Vec2i(540, 960)}) {
        ui.App().SetScreenSize(size);
        // Two frames are stepped and drawn first, so the one measured is not the first at its
        // size.
        for (int frame = 0; frame < 2; ++frame) {
            ui.Step();
            ui.App().Draw();
        }
        ui.Step();
        const DrawList& list = ui.App().Draw();
        vertexCounts.push_back(list.Vertices().size());
        EXPECT_LE(list.Batches().size(), 6u);
        for (const auto& text : ui.Root->GetComponentsInChildren<Text>())
            EXPECT_FALSE(text->Overflows()) << text->GetText();
        ui.Screenshot(Format("canvas-{0}", size.x));
    }
    // The same number of vertices at half size means that no text wrapped, shrank or was cut into
    // a different number of glyphs.
    EXPECT_EQ(vertexCounts[0], vertexCounts[1]);
}

}  // namespace
}  // namespace threefold
