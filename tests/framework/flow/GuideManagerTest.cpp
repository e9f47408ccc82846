/*
 * Runs guides against a small overlay defined here and follows them step by step, through taps,
 * waits and direct calls to the manager. One guide has a script that logs its finished steps,
 * which turns the order of events into a string to compare; the other has none and must work
 * regardless. The saved progress is checked separately from the steps on screen.
 */
#include "framework/flow/GuideManager.h"

#include <gmock/gmock.h>

#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

// Beyond the game's own guides.
constexpr int SCRIPTED = 3, UNSCRIPTED = 4;

// Guides are indexed from 0 but their scripts are numbered from 1, so this one serves guide 3.
// Guide 4 finds no class of its own.
struct GuideProcedure004 : GuideProcedureBase {
    void OnGuideStepDone(int stepIndex) override { Log::Info("script {0}", stepIndex); }
};
REGISTER_CLASS(GuideProcedureBase, GuideProcedure004)

struct Guides : testing::Test {
    // Five guides make 0 to 4 the valid indexes.
    FrameworkDriver Game{{"GameSettings.IsLocalTest=true", "GuideSettings.GuideCount=5"}};
    GuideManager& Manager = GuideManager::Instance();

    Guides() {
        // A guide's index is its position under Ctn@Guide. Three empty nodes stand in for guides 0
        // to 2, and the two that follow share the same four steps.
        Templates::Define("UIPanelGuide", R"(
            <Screen><Node name="Content"><Node name="Ctn@Guide">
              <Repeat count="3"><Node/></Repeat>
              <Repeat count="2"><Node>
                <GuideStep name="Twice" excuteCount="2" size="200" with="Button" btnOp="."/>
                <GuideStep name="Timed" showDelay="0.5" finishDelay="1" autoNext="false"/>
                <GuideStep name="Key" isKeyStep="true"/>
                <GuideStep name="Last"/>
              </Node></Repeat>
            </Node></Node></Screen>)");
    }
    // Keeps the last character of each logged line, which is enough while step indexes have one
    // digit.
    static std::string ScriptSteps() {
        std::string steps;
        for (const std::string& line : LoggedLines())
            if (line.starts_with("script ")) steps += line.back();
        return steps;
    }
};

TEST_F(Guides, WalkThroughTheirStepsOnce) {
    Manager.StartGuide(SCRIPTED);
    // Ignored, because a guide is already running.
    Manager.StartGuide(UNSCRIPTED);
    Game.Tap("Twice");
    Game.Tap("Twice");
    EXPECT_FALSE(Game.Find("Twice") || Game.Find("Timed"));
    Game.Wait(0.6f);
    EXPECT_TRUE(Game.Find("Timed"));
    Game.Wait(2);
    // The step's time is up, but autoNext is off, so the next step waits for DoStep.
    EXPECT_FALSE(Game.Find("Timed") || Game.Find("Key")) << "waits for DoStep";

    Manager.DoStep();
    EXPECT_FALSE(PlayerData::Instance().CheckGuide(SCRIPTED));
    // Finishing the key step is what records the guide as done, although one more step follows.
    Manager.FinishCurrentStep();
    EXPECT_TRUE(PlayerData::Instance().CheckGuide(SCRIPTED));
    EXPECT_TRUE(Game.Find("Last"));
    Manager.FinishCurrentStep();
    // The first step reports twice because it has to be carried out twice.
    EXPECT_EQ(ScriptSteps(), "00123");
    EXPECT_FALSE(Game.Find("UIPanelGuide"));

    Manager.StartGuide(SCRIPTED);
    Manager.StartGuide(UNSCRIPTED + 1);
    EXPECT_FALSE(Manager.IsInProgress());
}

TEST_F(Guides, NeedNoScriptAndOutliveTheirOverlay) {
    Manager.StartGuide(UNSCRIPTED);
    Manager.FinishCurrentStep();
    Manager.FinishCurrentStep();
    Game.Wait(1.1f);
    // Closing the overlay must not lose the progress: DoStep later brings it back at the next
    // step.
    UIManager::Instance().CloseAll();
    Manager.FinishCurrentStep();
    EXPECT_EQ(Manager.CurGuideIndex(), UNSCRIPTED);

    Manager.DoStep();
    EXPECT_TRUE(Game.Find("Key"));
}

TEST_F(Guides, DoNotStartWhenSwitchedOff) {
    BQGame::GetSettings<GuideSettings>().EnableGuide = false;
    Manager.StartGuide(SCRIPTED);
    EXPECT_FALSE(Manager.IsInProgress());
}

}  // namespace
}  // namespace threefold
