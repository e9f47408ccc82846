/*
 * Checks display helpers by what the player would see or could tap: shortened counts, a temporary
 * highlight, sprites that load late, and a value that changes over time. The highlight and sprite
 * tests run frames through a driver; FloatChange is handed its time steps directly.
 */
#include "framework/helpers/UIUtils.h"

#include <gmock/gmock.h>

#include "engine/canvas/Image.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/FloatChange.h"
#include "support/CanvasDriver.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

TEST(UIUtils, ShortensLargeCounts) {
    // 10099 shows no decimal, as it has less than a full tenth of a thousand beyond 10K, yet 15999
    // rounds up to 16.0K. Negative numbers are not shortened.
    for (const auto& [number, text] : std::map<int, std::string>{{-50'000, "-50000"},
                                                                 {9'999, "9999"},
                                                                 {10'099, "10K"},
                                                                 {10'100, "10.1K"},
                                                                 {15'999, "16.0K"},
                                                                 {1'000'000, "1M"},
                                                                 {2'500'000, "2.5M"},
                                                                 {2'147'483'647, "2.1B"}}) {
        EXPECT_EQ(UIUtils::NumForShort(number), text);
    }
}

TEST(UIUtils, AHighlightEndsWithItsTimeOrItsScreenAndSparesAnOwnCanvas) {
    // The black image covers the screen at sorting order 600. A button can be tapped only while
    // its highlight lifts it above that, so CanTap tells whether the highlight is on.
    CanvasDriver ui(R"(<Node name="Screen"><Button name="Plain" size="100"/>
        <Button name="Own" x="200" size="100" with="Canvas" overrideSorting="true" sortingOrder="3"/></Node>
        <Image anchor="stretch" color="#000000" with="Canvas" overrideSorting="true" sortingOrder="600"/>)");
    const Ref<Node> screen = ui.Get("Screen"), plain = ui.Get("Plain"), own = ui.Get("Own");
    UIUtils::HighlightedUI(plain, 1.6f);
    UIUtils::HighlightedUI(own, 1.6f);
    ui.Wait(1.5f);
    EXPECT_TRUE(ui.CanTap(plain) && ui.CanTap(own));
    ui.Wait(0.2f);
    // A canvas added for the highlight is taken away again, while one the button already had stays
    // and gets its order 3 back.
    EXPECT_FALSE(plain->GetComponent<Canvas>());
    EXPECT_EQ(own->GetComponent<Canvas>()->SortingOrder(), 3);

    UIUtils::HighlightedUI(plain, 1.6f);
    // Hiding the screen ends the highlight early. It must not return when the screen is shown
    // again, long before the 1.6 seconds are over.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_FALSE(ui.CanTap(plain));
    // The button is 100 wide around its centre, so 49 lies inside; the left edge at -50 does not
    // count.
    EXPECT_TRUE(UIUtils::CheckIsInRecycleArea(ui.At(49, 0), plain));
    EXPECT_FALSE(UIUtils::CheckIsInRecycleArea(ui.At(-50, 0), plain));
}

TEST(BQUtils, TheSpriteAskedForLastStays) {
    FrameworkDriver game;
    const auto image = game.Build("<Image/>")->GetComponent<Image>();
    BQUtils::LoadRes(image, "Icon_Coin");
    game.Step(2);
    // Diamond is overtaken by the later request for Coin, so it must not appear even if it
    // finishes loading last. The empty name after them leaves the sprite as it is.
    BQUtils::LoadRes(image, "Icon_Diamond");
    BQUtils::LoadRes(image, "Icon_Coin");
    BQUtils::LoadRes(image, "");
    game.Step(2);
    EXPECT_EQ(image->GetSprite()->Name(), "Icon_Coin");
}

TEST(FloatChange, MovesOnFromWhereItIsAndEndsExactly) {
    FloatChange change;
    int overs = 0;
    change.DelOver = [&] { ++overs; };
    change.ResetVal(0.5f);
    change.DoChange(0, 1, 2, true, false);
    // Called while the first change is running, and without effect: the values never head for 9.
    change.DoChange(0, 9, 1, false, false);
    std::vector<float> values;
    // The pace is 1 in 2 seconds. From 0.5, a step of 1.5 seconds adds 0.75 and gives 1.25. The
    // long step settles on exactly 1, and the way back loses 0.5 a second until 0, where DelOver
    // is called once.
    for (const float step : {1.5f, 5.0f, 1.0f}) values.push_back(change.Update(step));
    EXPECT_THAT(values, testing::ElementsAre(1.25f, 1, 0.5f));
    EXPECT_EQ(overs, 0);
    EXPECT_EQ(change.Update(1), 0);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(change.IsChanging());
}

}  // namespace
}  // namespace threefold
