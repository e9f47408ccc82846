/*
 * Builds a pager 600 wide from markup, turns its pages by drags and calls, and checks what comes
 * to rest in view. Cells and elements are named after their number, so the names read from left to
 * right tell what is shown. Callbacks collect the reported pages and edge hits over a whole test
 * unless it clears them. The tests let a frame or a short wait pass before they read the view.
 */
#include <gmock/gmock.h>

#include "engine/canvas/ScrollView.h"
#include "engine/scene/ComponentClass.h"
#include "framework/widgets/FlexiblePage.h"
#include "framework/widgets/ListView.h"
#include "framework/widgets/PageView.h"
#include "framework/widgets/PageViewLoop.h"
#include "support/CanvasDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

template <class Base>
struct Numbered : Base {
    int Items = 0;

    int Count() const override { return Items; }
    void ConfigCell(ListCell& cell, int index) override { cell.GetNode()->SetName(Format("Item{0}", index)); }
};

class TestPages : public Numbered<PageView<ListCell>> {
    COMPONENT(TestPages, PageViewBase)
};
class TestLoop : public Numbered<PageViewLoop<ListCell>> {
    COMPONENT(TestLoop, PageViewLoopBase)
};
REGISTER_COMPONENT(TestPages)
REGISTER_COMPONENT(TestLoop)

// A pager 600 wide, and the pages that it reports.
template <class T>
struct PagerDriver : CanvasDriver {
    // The attributes land inside the ScrollView tag, so they choose the component that Get then
    // fetches as T. The callbacks hold this, so a driver must stay where it was built.
    explicit PagerDriver(const std::string& attributes)
        : CanvasDriver(R"(<ScrollView name="Pager" size="600 200" tplPage="Page" spotView="Dots" )" + attributes + R"(>
            <HorizontalLayout name="Pages" align="left" fit="width"/><HorizontalLayout name="Page" active="false" align="left"/>
            <ListCell name="Cell" active="false" size="200"/></ScrollView><PageSpot name="Dots" y="-200"/>)"),
          Pages(Get<T>("Pager")) {
        Pages->OnPageChanged = [this](int page) { Reported.push_back(page); };
        Pages->OnReachEdge = [this] { ++Edges; };
    }

    // Towards the next page for a positive distance.
    void Swipe(float distance) {
        DragBetween(At(0, 0), At(-distance, 0), 1);
        Wait(0.3f);
    }
    // The active nodes of that name's beginning that are in the view, from the left.
    std::string InView(std::string_view prefix = "Item") const {
        // Keyed by position, so the map sorts the cells from left to right whatever their order in
        // the tree.
        std::map<float, std::string> names;
        for (const auto& page : Get("Pages")->Children()) {
            for (const auto& cell : page->Children()) {
                // Measured from 540, the middle of the pager, so a cell counts while its centre is
                // less than half of 600 away.
                const float x = ScreenRectOf(*cell).Center().x - 540;
                if (cell->ActiveInHierarchy() && std::abs(x) < 300) names[x] = cell->Name().substr(prefix.size());
            }
        }
        std::string text;
        for (const auto& entry : names) text += " " + entry.second;
        return text.erase(0, 1);
    }

    Ref<T> Pages;
    std::vector<int> Reported;
    int Edges = 0;
};

TEST(PageView, SwipesComeToRestOnTheNearestPage) {
    PagerDriver<TestPages> ui(R"(with="TestPages" countPerPage="3" tplCell="Cell")");
    int scrolls = 0;
    ui.Pages->OnScrollPage = [&] { ++scrolls; };
    ui.Pages->Items = 7;
    ui.Pages->LoadData();
    ui.Step();
    EXPECT_EQ(ui.InView(), "0 1 2");

    // Seven items make pages of 3, 3 and 1. A drag of 200 falls back to page 0, and one of 280
    // turns to page 1.
    ui.Swipe(200);
    EXPECT_EQ(ui.InView(), "0 1 2");
    ui.Swipe(280);
    EXPECT_EQ(ui.RectOf("Item3").Min.x, -300);
    EXPECT_TRUE(ui.Find("Dots/Dot[1]/Lit"));
    EXPECT_FALSE(ui.Find("Dots/Dot[0]/Lit"));

    ui.Pages->NextPage();
    ui.Pages->LastPage();
    ui.Wait(0.3f);
    EXPECT_EQ(ui.InView(), "6");
    ui.Swipe(100);
    EXPECT_THAT(ui.Reported, ElementsAre(0, 0, 1, 2, 2));
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(ui.Edges, 1);
}

TEST(PageView, ReloadsAndResizesKeepThePageAsFarAsItExists) {
    PagerDriver<TestPages> ui(R"(with="TestPages" countPerPage="3" tplCell="Cell")");
    const auto load = [&](int items) {
        ui.Pages->Items = items;
        ui.Pages->LoadData(true);
        ui.Step();
        return ui.InView();
    };
    EXPECT_EQ(load(0), "");
    load(9);
    ui.Pages->PageTo(2, false);
    EXPECT_EQ(load(9), "6 7 8");
    // Four items fill two pages, so page 2 is gone and the view falls back to page 1, where item 3
    // is alone. Growing to nine again stays on page 1.
    EXPECT_EQ(load(4), "3");
    EXPECT_FALSE(ui.Find("Dots/Dot[2]"));
    EXPECT_EQ(load(9), "3 4 5");

    // Page 1 has to start at the new left edge, -800 / 2, so its offset must follow the width.
    ui.Get("Pager")->SetSize({800, 200});
    ui.Step();
    EXPECT_EQ(ui.RectOf("Item3").Min.x, -400);
}

TEST(PageViewLoop, TurnsOnePageASwipeOnFivePageObjects) {
    PagerDriver<TestLoop> ui(R"(with="TestLoop" countPerPage="2" tplCell="Cell")");
    // With no items there is no page, and both the load and the swipe report -1.
    ui.Pages->LoadData();
    ui.Swipe(400);
    EXPECT_THAT(std::exchange(ui.Reported, {}), ElementsAre(-1, -1));
    ui.Pages->Items = 19;
    ui.Pages->LoadData();
    ui.Edges = 0;

    ui.Swipe(-400);
    ui.Swipe(160);
    EXPECT_EQ(ui.InView(), "0 1");
    // Even 530, nearly a whole page, turns one page, so four swipes end on page 4 with items 8 and
    // 9.
    for (int swipe = 0; swipe < 4; ++swipe) ui.Swipe(swipe == 0 ? 530 : 230);
    EXPECT_EQ(ui.InView(), "8 9");
    ui.Swipe(-230);
    EXPECT_EQ(ui.RectOf("Item6").Min.x, -300);
    EXPECT_THAT(ui.Reported, ElementsAre(0, 0, 0, 1, 2, 3, 4, 3));
    EXPECT_EQ(ui.Edges, 1);
    EXPECT_EQ(ui.Get("Pages")->ChildCount(), 5);

    // The jump interrupts a running slide, and 99 is cut to page 9, the last of ten.
    ui.Pages->NextPage();
    ui.Step(3);
    ui.Pages->DataPageTo(99);
    ui.Wait(0.3f);
    EXPECT_EQ(ui.InView(), "18");
}

TEST(FlexiblePage, ElementsCloseUpAndTheViewLeavesAPageThatIsGone) {
    PagerDriver<FlexiblePage> ui(R"(with="FlexiblePage" countPerPage="3")");
    const auto add = [&](int number) {
        ui.Pages->AddElement(ui.Build(Format(R"(<Node name="Item{0}" size="200"/>)", number)));
    };
    for (int i = 0; i < 7; ++i) add(i);
    // Held across the removal to show that the node itself is destroyed: the Ref then turns false.
    const Ref<Node> removed = ui.Get("Item1");
    ui.Pages->RemoveElement(1);
    ui.Step();
    EXPECT_FALSE(removed);
    EXPECT_EQ(ui.InView(), "0 2 3");

    ui.Pages->EnableScroll(false);
    ui.Swipe(500);
    EXPECT_EQ(ui.InView(), "0 2 3");
    ui.Pages->EnableScroll(true);
    add(7);
    ui.Pages->PageTo(2);
    ui.Wait(0.3f);
    EXPECT_EQ(ui.InView(), "7");
    ui.Reported.clear();
    // Item 7 was alone on page 2, so that page goes and the view moves to page 1 with a single
    // report.
    ui.Pages->RemoveElement(ui.Get("Item7"));
    ui.Step();
    EXPECT_EQ(ui.InView(), "4 5 6");
    EXPECT_THAT(ui.Reported, ElementsAre(1));

    // The page that a slide is heading for goes on the way.
    add(8);
    ui.Pages->NextPage();
    ui.Step(3);
    ui.Pages->RemoveElement(ui.Get("Item8"));
    ui.Wait(0.3f);
    EXPECT_EQ(ui.Pages->CurPageIndex(), 1);
    EXPECT_EQ(ui.RectOf("Item4").Min.x, -300);
}

TEST(FlexiblePage, APendingJumpSurvivesDestroyAll) {
    PagerDriver<FlexiblePage> ui(R"(with="FlexiblePage")");
    for (int i = 0; i < 3; ++i) ui.Pages->AddElement(ui.Build(R"(<Node name="ItemOld" size="200"/>)"));
    // No frame runs between the jump and DestroyAll, so the jump is still waiting when its target
    // is gone. The next frame must report nothing.
    ui.Pages->PageTo(2, false);
    ui.Pages->DestroyAll();
    ui.Reported.clear();
    ui.Step();
    EXPECT_THAT(ui.Reported, ElementsAre());

    ui.Pages->ResetPage();
    ui.Pages->AddElement(ui.Build(R"(<Node name="ItemNew" size="200"/>)"));
    ui.Step();
    EXPECT_EQ(ui.InView(), "New");
}

}  // namespace
}  // namespace threefold
