/*
 * Checks the order in which things on screen are hit and how sprites are gathered into draw calls.
 * Scenes are built from markup through the Driver, then probed at screen points with
 * Stage::HitsAt, which gives the topmost target first, or drawn into a DrawList whose batches and
 * vertices are counted.
 */
#include "engine/render/Stage.h"

#include <gmock/gmock.h>

#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

std::vector<std::string> NamesAt(Vec2 screen) {
    std::vector<std::string> names;
    for (const auto& hit : Stage::HitsAt(screen)) names.push_back(hit.Target->Name());
    return names;
}

TEST(Stage, CanvasesAndFiguresShareOneOrder) {
    Driver driver;
    driver.Build(R"(
        <Node>
          <Camera name="Eye" cullingLayer="5" depth="1"/>
          <Camera orthographicSize="33"/>
          <Canvas renderMode="ScreenSpaceCamera" worldCamera="Eye" sortingOrder="10">
            <HitArea name="Popup" size="100" with="Canvas" overrideSorting="true" Canvas.sortingOrder="20" CanvasGroup.alpha="0"/>
            <SortingGroup sortingOrder="11">
              <HitArea name="Head" size="100" sortingOrder="99"/>
              <HitArea name="Body" size="100"/>
            </SortingGroup>
            <HitArea name="Panel" anchor="stretch"/>
            <HitArea name="Ghost" anchor="stretch" CanvasGroup.blocksRaycasts="false"/>
            <RectMask size="50" x="200"><HitArea name="Clipped" size="1000"/></RectMask>
          </Canvas>
          <HitArea name="Cell" size="5" sortingOrder="500"/>
        </Node>)");
    // The canvas's camera has the greater depth, so Cell comes last despite its 500. Head's 99
    // counts only inside its group, which stands at 11, below Popup's 20. Popup is hit even at
    // alpha 0, and Ghost lets the hit through.
    EXPECT_THAT(NamesAt({270, 480}), ElementsAre("Popup", "Head", "Body", "Panel", "Cell"));
    // One pixel is two canvas units here, so 100 pixels right of the centre is x 200, the middle
    // of the mask. Clipped is 1000 wide, yet the mask keeps it out of the hits at the centre.
    EXPECT_THAT(NamesAt({370, 480}), ElementsAre("Clipped", "Panel"));

    driver.App().SetScreenSize({540, 1200});
    driver.Step();
    EXPECT_EQ(driver.Get("Panel")->Size(), Vec2(1080, 2400));
    EXPECT_NEAR(ScreenRectOf(*driver.Get("Panel")).Max.y, 1200, 0.01f);
}

TEST(Stage, DifferentSpritesShareOneDrawCall) {
    Driver driver;
    Sprite::Create("TestA", {{2, 2}, std::vector<Rgba>(4)});
    Sprite::Create("TestB", {{30, 60}, std::vector<Rgba>(1800)});
    driver.Build(
        "<Camera><SpriteRenderer sprite='TestA'/><SpriteRenderer sprite='TestB'/><SpriteRenderer sprite='TestA' "
        "x='99'/></Camera>");
    const DrawList& list = driver.App().Draw();
    ASSERT_EQ(list.Batches().size(), 1u);
    // Two quads of four corners: the sprite at x 99 is out of view and adds none.
    ASSERT_EQ(list.Vertices().size(), 8u);
    // Corner 6 belongs to the second quad. Its offset of 48 by 96 has TestB's proportion of 30 by
    // 60.
    EXPECT_EQ(list.Vertices()[6].Position, Vec2(270 + 48, 480 + 96));
}

}  // namespace
}  // namespace threefold
