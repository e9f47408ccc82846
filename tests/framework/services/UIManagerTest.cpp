/*
 * Opens real panels in a driven game and checks their stacking, reuse, events and closing
 * animation, along with the fitting of content below a notch. The small panels here count their
 * openings and closings, and the tests tap at screen positions to learn what is covered. Waits of
 * 0.3 s let a popup finish growing or shrinking, and shorter ones catch it midway. A panel is made
 * once per type and kept after closing, so handles and subscriptions outlive a closing.
 */
#include "framework/services/UIManager.h"

#include <gmock/gmock.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "framework/services/UIPanelPop.h"
#include "framework/services/XAdaptor.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

struct UIDataNote {
    int Number = 0;
};

struct UIViewNote : UIViewBase {
    Ref<Button> Btn_Close;
    // In the layout the button lies inside Content, so a bare name must be found below the top
    // level.
    void RegistView() override { Bind(Btn_Close, "Btn@Close"); }
};

struct UIPanelNote : UIPanelPop<UIDataNote, UIViewNote> {
    // Starts at -1 because 0 is the default Number; this tells a panel that was not opened from
    // one opened without data.
    int Shown = -1;
    int Closings = 0;

    void OnInit() override {
        UIPanelPop::OnInit();
        // PopOut closes only after the shrinking, whereas Close takes effect at once.
        mUIView->Btn_Close->Clicked += {this, &UIPanelNote::PopOut};
    }
    void OnOpen() override {
        UIPanelPop::OnOpen();
        Shown = mUIData.Number;
    }
    void OnClose() override {
        ++Closings;
        UIPanelPop::OnClose();
    }
};
// There is one panel for each type, so two popups open together need two types.
struct UIPanelOtherNote : UIPanelNote {};
struct UIPanelGround : UIPanelBase<UIDataBase, UIViewBase> {};

// Fails in two different ways: the first node does not exist, and the second exists but carries no
// Text.
struct UIViewMisbound : UIViewBase {
    Ref<Node> Gob_Lost;
    Ref<Text> Txt_Close;
    void RegistView() override {
        Bind(Gob_Lost, "Content/Gob@Lost");
        Bind(Txt_Close, "Content/Btn@Close");
    }
};
struct UIPanelMisbound : UIPanelBase<UIDataBase, UIViewMisbound> {};

// The stretched image fills the screen, so it catches taps meant for panels underneath.
constexpr const char* POPUP = R"(
    <Canvas layer="5">
      <Image anchor="stretch" color="#00000080"/>
      <Node name="Content"><Button name="Btn@Close" size="200"/></Node>
    </Canvas>)";

struct Screens : testing::Test {
    FrameworkDriver Game;
    UIManager& UI = UIManager::Instance();

    Screens() {
        Game.DefinePanel<UIPanelNote>("Pop", POPUP);
        Game.DefinePanel<UIPanelOtherNote>("Pop", POPUP);
        Game.DefinePanel<UIPanelGround>("Base", POPUP);
    }
    // Static, so that the test outside this fixture can use it as well.
    static int Order(const IUILogic* panel) { return panel->UICanvas()->SortingOrder(); }
};

TEST_F(Screens, StackByGroupThenByOpeningAndCoverWhatIsBelow) {
    const auto first = UI.OpenPanel<UIPanelNote>();
    const auto second = UI.OpenPanel<UIPanelOtherNote>();
    const auto ground = UI.OpenPanel<UIPanelGround>();
    // Panels in a group are 10 apart, and the Pop group begins 150 above Base. The ground panel
    // stays lowest although it was opened last.
    EXPECT_THAT((std::array{Order(ground), Order(first), Order(second)}), ElementsAre(10, 160, 170));

    // Opening a panel that is already open moves it to the top of its group, and the other one
    // slides down.
    UI.OpenPanel<UIPanelNote>();
    EXPECT_THAT((std::array{Order(second), Order(first)}), ElementsAre(160, 170));
    Game.Wait(0.3f);
    EXPECT_FALSE(Game.CanTap(Game.Get("UIPanelOtherNote/Btn@Close")));
    EXPECT_FALSE(Game.CanTap(Game.Get("UIPanelGround/Btn@Close")));

    second->Close();
    // The remaining popup moves down into the free place.
    EXPECT_EQ(Order(first), 160);
    Game.Tap("UIPanelNote/Btn@Close");
    Game.Wait(0.3f);
    EXPECT_FALSE(first->IsOpened());
    EXPECT_TRUE(Game.CanTap(Game.Get("UIPanelGround/Btn@Close")));
}

TEST_F(Screens, AreMadeOnceAndKeepTheirLastData) {
    EXPECT_FALSE(UI.GetPanel<UIPanelNote>());
    // Closing a panel that was not yet made makes it without opening it, so GetPanel finds it
    // afterwards.
    UI.ClosePanel<UIPanelNote>();
    const auto panel = UI.GetPanel<UIPanelNote>();
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(UI.OpenPanel<UIPanelNote>({.Number = 7}), panel);
    // Reset so that the 7 below can only come from a new OnOpen with the data kept from last time.
    panel->Shown = -1;
    EXPECT_EQ(UI.OpenPanel<UIPanelNote>()->Shown, 7);
}

TEST_F(Screens, AnnounceTheFirstOpeningAndTheLastClosing) {
    std::vector<bool> blocks;
    EventManager::Instance().Register(UIManager::UIEventBlock, [&](bool block) { blocks.push_back(block); });
    // Closes a panel that is not open, which must announce nothing.
    UI.ClosePanel<UIPanelNote>();
    UI.OpenPanel<UIPanelGround>();
    UI.OpenPanel<UIPanelNote>();
    EXPECT_THAT(blocks, ElementsAre(true));
    UI.CloseAll();
    EXPECT_THAT(blocks, ElementsAre(true, false));
}

TEST_F(Screens, ACloseCallbackMayReopenItsPanelOrCloseEverything) {
    const auto panel = UI.OpenPanel<UIPanelNote>();
    int calls = 0;
    panel->DelClose = [&] {
        // Reopens the panel while its close callback is running and sets a new callback in its
        // place. The new one calls CloseAll from inside CloseAll, which must neither repeat the
        // callback nor close the other panel twice.
        UI.OpenPanel<UIPanelNote>()->DelClose = [&] {
            ++calls;
            UI.CloseAll();
        };
    };
    panel->Close();
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_THAT(UI.ActivePanels(), ElementsAre(panel.Get()));

    const auto other = UI.OpenPanel<UIPanelOtherNote>();
    UI.CloseAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->Closings, 1);
    EXPECT_TRUE(UI.ActivePanels().empty());
}

TEST_F(Screens, APopupClosesOnceAndOpeningCallsItsClosingOff) {
    const auto panel = UI.OpenPanel<UIPanelNote>();
    Game.Wait(0.3f);
    panel->PopOut();
    Game.Wait(0.1f);
    panel->PopOut();
    Game.Wait(0.13f);
    // Only 0.23 s have passed since the first PopOut, so the second did not start the shrinking
    // afresh. The longer wait below would reveal a second closing.
    EXPECT_FALSE(panel->IsOpened());
    Game.Wait(0.3f);
    EXPECT_EQ(panel->Closings, 1);

    UI.OpenPanel<UIPanelNote>()->PopOut();
    Game.Wait(0.1f);
    // Opening during the shrinking cancels the pending close and must also restore the full scale
    // and alpha.
    UI.OpenPanel<UIPanelNote>();
    Game.Wait(0.5f);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(Game.Get("UIPanelNote/Content")->LocalScale(), Vec2(1));
    EXPECT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST_F(Screens, ATapBesideAPopupIsIgnoredWhileItGrows) {
    const auto panel = UI.OpenPanel<UIPanelNote>();
    Game.Wait(0.1f);
    // Comes 0.1 s into the growing and has no effect; the same call works once the popup has its
    // full size.
    panel->Dismiss();
    Game.Wait(0.5f);
    EXPECT_TRUE(panel->IsOpened());
    panel->Dismiss();
    Game.Wait(0.3f);
    EXPECT_FALSE(panel->IsOpened());
}

TEST_F(Screens, APopupsButtonsAreDeadWhileItShrinks) {
    int clicks = 0;
    for (int opening = 1; opening <= 2; ++opening) {
        UI.OpenPanel<UIPanelNote>();
        Game.Wait(0.3f);
        const auto button = Game.Get<Button>("UIPanelNote/Btn@Close");
        // Subscribed on the first opening only. The button is reused, and a second subscription
        // would count each click twice.
        if (opening == 1) button->Clicked += [&] { ++clicks; };
        // Taken before the first tap, because the shrinking that follows changes the button's
        // rectangle.
        const Vec2 place = ScreenRectOf(*button->GetNode()).Center();
        Game.TapAt(place);
        Game.TapAt(place);
        // The button still catches the second tap, so nothing below receives it, but the click is
        // not counted.
        EXPECT_TRUE(Game.CanTap(button->GetNode()));
        EXPECT_EQ(clicks, opening);
    }
}

TEST_F(Screens, ReportWhatIsMissing) {
    ExpectError("UI UIPanelMisbound doesn't exist!!!");
    EXPECT_FALSE(UI.OpenPanel<UIPanelMisbound>());

    Game.DefinePanel<UIPanelMisbound>("Pop", POPUP);
    ExpectError("UIPanelMisbound has no node \"Content/Gob@Lost\"");
    ExpectError("UIPanelMisbound has no Text on its node \"Content/Btn@Close\"");
    // A failed binding is reported but does not keep the panel from opening.
    EXPECT_TRUE(UI.OpenPanel<UIPanelMisbound>());
}

// Steps that the settings make too large still stack the groups, and overflow no order.
TEST(ScreensWithHugeSteps, StackWithinTheRangeOfAnOrder) {
    // Both steps are the largest int, so adding anything positive to one would overflow.
    FrameworkDriver game({"UISettings.GroupDelta=2147483647", "UISettings.PanelDelta=2147483647"});
    game.DefinePanel<UIPanelGround>("Base", POPUP);
    game.DefinePanel<UIPanelNote>("Pop", POPUP);
    game.DefinePanel<UIPanelOtherNote>("Pop", POPUP);
    UIManager& ui = UIManager::Instance();
    const std::array orders{Screens::Order(ui.OpenPanel<UIPanelGround>()), Screens::Order(ui.OpenPanel<UIPanelNote>()),
                            Screens::Order(ui.OpenPanel<UIPanelOtherNote>())};
    // Equal orders pass as well; what matters is that a higher group does not fall below a lower
    // one.
    EXPECT_TRUE(std::ranges::is_sorted(orders));
    EXPECT_GT(orders.front(), 0);
}

TEST(XAdaptor, TellsANotchByTheModelOrElseByTheScreen) {
    const Vec2i wide{1080, 1920}, tall{1080, 2340};
    // A recognised model decides whatever the screen, as the first three rows show. The others are
    // judged by shape: 1920 to 1080 is about 1.78 and has no notch, 2340 to 1080 is about 2.17 and
    // has one.
    const std::tuple<const char*, Vec2i, bool> cases[] = {
        {"iPhone12,8", tall, false}, {"iPhone12,1", wide, true}, {"iPhone10,3", wide, true},
        {"iPhone10,1", wide, false}, {"iPhone10,1", tall, true}, {"iPhone14,2", wide, true},
        {"iPhoneX", wide, false},    {"Phone", tall, true},
    };
    for (const auto& [model, screen, notched] : cases) EXPECT_EQ(XAdaptor::IsIphoneX(model, screen), notched) << model;

    Driver driver({.ScreenSize = tall});
    const auto top = driver.Build(R"(<Node size="400"><XAdaptor name="Safe" anchor="stretch"/></Node>)")->Find("Safe");
    // Only the top edge moves in, by 100; the bottom stays where it was.
    EXPECT_EQ(top->OffsetMax(), Vec2(0, -100));
    EXPECT_EQ(top->OffsetMin(), Vec2(0, 0));
}

}  // namespace
}  // namespace threefold
