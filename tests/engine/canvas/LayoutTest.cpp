/*
 * Checks layout groups and image meshes against sizes worked out by hand. A test builds a small
 * canvas from XML, changes sizes, order or activity, and reads the rectangles after Step has
 * settled the layout; Layout::ForceRebuild settles it at once. Rectangles are measured from the
 * canvas centre with y upward, so a centred row 210 wide spans -105 to 105.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutGroups.h"
#include "engine/canvas/Text.h"
#include "engine/render/Sprite.h"
#include "support/CanvasDriver.h"

namespace threefold {
namespace {

TEST(Layout, ARowFollowsTheOrderAndSizeOfItsActiveChildren) {
    CanvasDriver ui(R"(<HorizontalLayout name="Row" spacing="10" padding="5" fit="both" align="top">
        <Node name="A" size="100 40"/><Node name="B" size="50 80" pivot="bottom-left"/><Node name="C" size="30 20"/>
        <Node name="Free" size="500" LayoutElement.ignoreLayout="true"/></HorizontalLayout>)");
    // The width is 5 + 100 + 10 + 50 + 10 + 30 + 5 = 210 and the height 80 + 2 x 5 = 90; Free
    // takes no part.
    EXPECT_EQ(ui.RectOf("Row"), (Rect{{-105, -45}, {105, 45}}));
    EXPECT_EQ(ui.RectOf("B"), (Rect{{10, -40}, {60, 40}}));

    ui.Get("B")->SetActive(false);
    ui.Get("C")->SetAsFirstSibling();
    ui.Step();
    // Without B the row is 150 x 50, and C now comes first, at -75 + 5 = -70.
    EXPECT_EQ(ui.RectOf("C"), (Rect{{-70, 0}, {-40, 20}}));

    ui.Get("A")->SetSize({200, 40});
    ui.Step();
    EXPECT_EQ(ui.Get("Row")->Size(), Vec2(250, 50));
}

TEST(Layout, FlexibleChildrenShareWhatIsLeftAndGiveItBack) {
    CanvasDriver ui(R"(<HorizontalLayout name="Row" size="400 60" stretch="true"><Node name="Fixed" width="100"/>
        <Node name="One" LayoutElement.flexible="1"/><Node name="Two" LayoutElement.flexible="2"/></HorizontalLayout>)");
    // Fixed leaves 300 to share 1 to 2, so Two gets 200; in the narrower row it gets two thirds of
    // 150.
    EXPECT_EQ(ui.RectOf("Two"), (Rect{{0, -30}, {200, 30}}));
    ui.Get("Row")->SetSize({250, 20});
    ui.Step();
    EXPECT_EQ(ui.Get("Two")->Size(), Vec2(100, 20));
}

TEST(Layout, NestedGroupsAndWrappedTextSettleBeforeTheFrameEnds) {
    CanvasDriver ui(R"(<VerticalLayout name="Outer" width="320" stretch="true" fit="height">
        <VerticalLayout stretch="true" fit="height" padding="10"><Text fontSize="50" fit="height"/></VerticalLayout>
        <GridLayout name="Grid" cellSize="100" spacing="10" fit="height" alignLastRow="true">
          <Repeat count="4"><Node name="Cell$i"/></Repeat></GridLayout></VerticalLayout>)");
    const auto text = ui.Get<Text>("Text");
    text->SetText("一二三四五六七");
    float height = 0;
    text->AtEndOfFrame([&] { height = ui.Get("Outer")->Size().y; });
    ui.Step();
    // The padding leaves the text 300, room for six characters of 50, so seven take two lines, 120
    // in all. Four cells in three columns make two rows, 100 + 10 + 100.
    EXPECT_FLOAT_EQ(height, 120 + 20 + 210);
    EXPECT_EQ(ui.RectOf("Cell2"), (Rect{{60, -65}, {160, 35}}));
    EXPECT_EQ(ui.RectOf("Cell3"), (Rect{{-50, -175}, {50, -75}}));

    // Destroyed and remade in one call, as a refilled list is.
    for (const auto& cell : ui.Get("Grid")->Children()) cell->Destroy();
    Node::Create("New", ui.Get("Grid"));
    Layout::ForceRebuild(ui.Get("Outer"));
    EXPECT_FLOAT_EQ(ui.Get("Outer")->Size().y, 120 + 20 + 100);
}

TEST(Layout, ADisabledGroupRestsUntilItIsEnabledAgain) {
    CanvasDriver ui(
        R"(<VerticalLayout name="Column" ContentFitter.maxSize="0 250"><Node name="A" size="100"/></VerticalLayout>)");
    const auto group = ui.Get<VerticalLayout>("Column");
    group->SetEnabled(false);
    ui.Get("A")->SetSize({100, 300});
    ui.Step();
    EXPECT_NE(ui.RectOf("A").Max.y, ui.RectOf("Column").Max.y);
    group->SetEnabled(true);
    ui.Step();
    // The content is 300 tall but the limit is 250, so the column spans -125 to 125 and A, held at
    // its top, hangs out below.
    EXPECT_EQ(ui.RectOf("A"), (Rect{{-50, -175}, {50, 125}}));
}

// Adds up the mesh's triangles, each as half a cross product. The winding does not matter, and
// overlapping triangles count twice, so a sum above the expected area gives an overlap away.
float AreaOf(const Image& image) {
    ImageMesh mesh;
    image.PopulateMesh(mesh);
    float area = 0;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return mesh.Vertices[mesh.Indices[i + n]].Position; };
        const Vec2 a = corner(1) - corner(0), b = corner(2) - corner(0);
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

TEST(Image, CoversTheShareOfItsRectangleThatItIsFilledTo) {
    CanvasDriver ui(R"(<Image sprite="White_Round" size="400 200"/><Image name="Native" sprite="White_Circle"/>)");
    const auto image = ui.Get<Image>("Image");
    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        image->SetFill(method);
        for (const float amount : {-1.0f, 0.125f, 0.5f, 0.875f, 3.0f}) {
            image->SetFillAmount(amount);
            // An amount of 0.125 must cover 10000 by each method, so the radial sweep has to allow
            // for the oblong shape; -1 and 3 count as 0 and 1.
            EXPECT_NEAR(AreaOf(*image), 400 * 200 * Clamp01(amount), 1) << EnumName(method) << amount;
        }
    }
    image->SetFill(FillMethod::None);
    image->GetNode()->SetSize({30, 10});
    EXPECT_NEAR(AreaOf(*image), 300, 0.1f) << "borders must shrink, not overlap";

    const auto native = ui.Get<Image>("Native");
    EXPECT_EQ(native->GetNode()->Size(), native->GetSprite()->Size());
    native->GetNode()->SetSize({300, 100});
    native->SetPreserveAspect(true);
    // The picture keeps its square shape, so the height of 100 limits it and the rest of the width
    // stays empty.
    EXPECT_NEAR(AreaOf(*native), 100 * 100, 1);
}

}  // namespace
}  // namespace threefold
