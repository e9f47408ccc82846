/*
 * Checks the immediate-mode Gui and the DebugPanel by tapping at screen positions. The Gui counts
 * from the top left and the driver from the bottom left, so FromTop turns one into the other using
 * the current screen height.
 */
#include "engine/debug/Gui.h"

#include <gtest/gtest.h>

#include "engine/debug/DebugPanel.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

// The driver counts from the lower left.
Vec2 FromTop(float x, float y) {
    return {x, Application::Current().ScreenSize().y - y};
}

TEST(Gui, AButtonInAScrolledViewIsClickedWhereItIsSeen) {
    Driver driver;
    Gui& gui = Gui::Instance();
    Vec2 scroll;
    int clicks = 0;
    gui.OnGui += [&] {
        // The view is 200 high and its content 500, so it can scroll by at most 300. The value
        // returned has to be kept and passed in again on the next call.
        scroll = gui.BeginScrollView({{100, 100}, {400, 300}}, scroll, {300, 500});
        gui.Label({{0, 300}, {300, 400}}, "滚动 and a line long enough to wrap at the edge", {.FontSize = 30});
        clicks += gui.Button({{0, 400}, {300, 500}}, "Close", {30, Color::Black(), Color::White(), true, true});
        gui.EndScrollView();
    };
    driver.Step(2);
    // Unscrolled, the button would lie from 500 to 600, below the view's end at 300.
    driver.TapAt(FromTop(200, 550));
    EXPECT_EQ(clicks, 0) << "it is clipped away";

    driver.TapAt(FromTop(200, 250));
    driver.Scroll(FromTop(200, 250), -10);
    driver.Step();
    EXPECT_EQ(scroll, Vec2(0, 300));
    // Scrolled by 300, the button is seen from 200 to 300. The same tap before scrolling met no
    // button.
    driver.TapAt(FromTop(200, 250));
    EXPECT_EQ(clicks, 1);
    driver.Screenshot("Gui");
}

TEST(DebugPanel, OpensFromItsTabAndWritesANumberOnlyOnceItIsEntered) {
    Driver driver;
    DebugPanel& panel = DebugPanel::Instance();
    std::vector<int> written;
    bool isOn = true;
    panel.AddNumber(
        "通用", "钻石", [] { return 7; }, [&](int value) { written.push_back(value); });
    panel.AddSwitch(
        "通用", "去广告", [&] { return isOn; }, [&](bool value) { isOn = value; });
    panel.AddText(
        "通用", "测试账号", [] { return "tester"; }, [](const std::string&) {});
    for (const char* label : {"解锁全部章节", "清空祝福"}) panel.AddButton("通用", label, [] {});
    driver.Step(3);

    const Vec2 tab = FromTop(10, 300), category = FromTop(100, 55), field = FromTop(100, 92);
    // Each tap brings up what the next one aims at, so the panel gets two frames in between.
    for (Vec2 place : {tab, category, field}) {
        driver.TapAt(place);
        driver.Step(2);
    }
    driver.Type("12");
    driver.Type("50");
    driver.Screenshot("DebugPanel");
    driver.PressKey(Key::Enter);
    // One write for both pieces of typing, and the 7 shown before is replaced, not added to.
    EXPECT_EQ(written, std::vector{1250});

    panel.SetValue("去广告", false);
    EXPECT_FALSE(panel.Value<bool>("去广告"));
    // The label belongs to a number, and only buttons can be pressed.
    EXPECT_THROW(panel.Press("钻石"), std::exception);
}

}  // namespace
}  // namespace threefold
