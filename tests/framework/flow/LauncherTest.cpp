/*
 * Takes the launcher through a normal start, its message box, and a start that fails. The progress
 * bar and box are read from the node tree at set times, so the waits mirror the durations of the
 * animations. The failing start uses the plain driver rather than the framework one.
 */
#include "framework/flow/Launcher.h"

#include <gmock/gmock.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "framework/services/SceneManager.h"
#include "sdk/game/SDKFake.h"
#include "sdk/game/SDKManager.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

// Turns a restart into a quit, which the test can observe through IsQuitting.
struct RestartingSDK : SDKFake {
    void RestartProgram() override { Application::Current().Quit(); }
};

float Bar(const Driver& driver) {
    return driver.Get<Image>("LauncherUI/Img@Progress")->FillAmount();
}

TEST(Launcher, FillsItsBarWithTheFirstSceneAndThenHides) {
    FrameworkDriver game;
    Launcher& launcher = Launcher::Instance();
    launcher.Init();
    // A second Init must not build a second screen; the index [1] would find it.
    launcher.Init();
    EXPECT_FALSE(game.Find("LauncherUI[1]"));
    launcher.Begin(0.6f, true);
    game.Wait(3.1f);
    EXPECT_FLOAT_EQ(Bar(game), 0.6f);
    game.Screenshot("launcher");

    Launcher::FollowSceneLoad(true);
    SceneManager::Instance().DelProgress(0.5f);
    game.Wait(0.6f);
    // Scene progress fills what Begin left over: 0.6 + 0.5 * (1 - 0.6) = 0.8.
    EXPECT_FLOAT_EQ(Bar(game), 0.8f);

    launcher.Finish();
    game.Wait(0.25f);
    EXPECT_GT(Bar(game), 0.95f);
    game.Wait(0.1f);
    EXPECT_FALSE(game.Find("LauncherUI"));
}

TEST(Launcher, ItsMessageBoxAnswersOnceAndOnlyTheLatestQuestion) {
    FrameworkDriver game;
    Launcher::Instance().Init();
    std::string answers;
    // The next box replaces this one unanswered, so this callback must stay silent.
    Launcher::Instance().ShowPopInfo("First", "", 1)->DelNo = [&] { answers += "dropped "; };
    EXPECT_FALSE(game.Find("PopInfo/Btn@No"));

    const auto box = Launcher::Instance().ShowPopInfo("No connection", "The server cannot be reached.", 2, "Retry");
    box->DelOK = [&] { answers += "yes "; };
    game.Wait(0.3f);
    game.Screenshot("launcher-box");
    EXPECT_EQ(game.Get<Text>("PopInfo/Txt@Yes")->GetText(), "Retry");
    EXPECT_EQ(game.Get<Text>("PopInfo/Txt@No")->GetText(), "Cancel");
    game.Tap("PopInfo/Btn@Yes");
    // The box is still closing after the first tap, and a second answer in that time must not
    // count.
    game.Tap("PopInfo/Btn@No");
    game.Wait(0.5f);
    EXPECT_EQ(answers, "yes ");
    EXPECT_FALSE(game.Find("PopInfo"));
}

TEST(Launcher, TellsOfAFailedStartWithoutAnyModuleAndRestarts) {
    Driver driver;
    SDKManager::Instance().InitSDK(std::make_unique<RestartingSDK>(), {});
    Launcher::Instance().Init();
    // LauncherInit is disabled so that the start happens through the explicit call below, with the
    // failure passed in.
    const auto scene = driver.Build(R"(
        <Node><LauncherInit enabled="false" bqGob="BQInitScene"/><BQInitScene active="false"/></Node>)");
    scene->GetComponentInChildren<LauncherInit>()->StartGame(false, "Out of date");
    driver.Wait(1.4f);
    EXPECT_EQ(driver.Get<Text>("PopInfo/Txt@Title")->GetText(), "发现新版本");
    // There is nothing to choose: the box has no button for yes, and the restart follows by itself
    // between 1.4 and 1.6 s.
    EXPECT_FALSE(driver.Find("PopInfo/Btn@Yes"));
    EXPECT_FALSE(driver.Find("BQInitScene"));
    EXPECT_FALSE(driver.App().IsQuitting());
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.App().IsQuitting());
}

}  // namespace
}  // namespace threefold
