/*
 * Builds the interface kit and the unit figures on a 1080 by 1920 screen. The first test looks up
 * each kit template, opens the gallery and tries its controls. The second lays one figure per
 * display template out in a grid and plays the battle clips on all of them at once, with a picture
 * at four moments of each clip.
 */
#include <gtest/gtest.h>

#include "engine/animation/Skeleton.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/Text.h"
#include "engine/core/Strings.h"
#include "support/FrameworkDriver.h"

// With THREEFOLD_SCREENSHOTS set, these also leave pictures to judge the look by.
namespace threefold {
namespace {

AppOptions FullSize() {
    AppOptions options;
    options.ScreenSize = {1080, 1920};
    return options;
}

TEST(Look, EveryPieceOfTheKitBuildsAndTheGalleryCanBeUsed) {
    FrameworkDriver game({}, FullSize());
    const auto screen = game.Build(R"(<Canvas renderMode="ScreenSpaceOverlay"/>)");
    for (const auto& file : Resources::List("templates/kit", ".xml"))
        EXPECT_TRUE(Templates::Find(std::filesystem::path(file).stem().string())) << file;

    Templates::Instantiate("KitGallery", screen);
    game.Wait(0.2f);
    game.Screenshot("kit");
    EXPECT_NE(game.Get<Text>("TitleBg/Text@Title")->GetText(), "");
    for (const auto control :
         {"Btn@Close", "Tab[1]", "SmallButton", "PriceButton", "IconButton", "Slider", "InputField"})
        EXPECT_TRUE(game.CanTap(game.Get(control))) << control;
    game.Tap("Switch");
    EXPECT_TRUE(game.Find("Switch/On"));
}

TEST(Look, EveryFigureHasTheClipsThatABattlePlays) {
    Driver game(FullSize());
    const auto sheet = game.Build(R"(
      <Canvas renderMode="ScreenSpaceOverlay">
        <Image anchor="stretch" color="#8FC46A" with="GridLayout" cellSize="214 300" columns="5" align="Center"/>
      </Canvas>)");
    for (const auto& name : Templates::Names()) {
        // Each display needs a battle figure of the same number: "Display_110101" calls for
        // "Avatar_110101".
        if (!name.starts_with("Display_")) continue;
        const auto display = Templates::Instantiate(name, Node::Create("Cell", sheet->Child(0)));
        display->SetAnchoredPosition({0, -100});
        display->SetLocalScale(1.25f);
        EXPECT_TRUE(Templates::Find(Replace(name, "Display_", "Avatar_"))) << name;
    }
    const auto figures = sheet->GetComponentsInChildren<Skeleton>();
    // Without figures the loops below would pass and play nothing.
    ASSERT_FALSE(figures.empty());

    for (const std::string clip : {"idle", "move", "attack", "cast", "hold", "stun", "pick", "down", "die"}) {
        for (const auto& figure : figures) figure->Play(clip, false);
        for (const std::string moment : {"-a", "-b", "-c", "-d"}) {
            // Casting and dying are given more time: four steps of 0.22 s cover 0.88 s, against
            // 0.4 s for the other clips.
            game.Wait(clip == "cast" || clip == "die" ? 0.22f : 0.1f);
            game.Screenshot("figures-" + clip + moment);
        }
    }
}

}  // namespace
}  // namespace threefold
