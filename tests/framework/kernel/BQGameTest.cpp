/*
 * Follows the framework from its settings to a running procedure. Overrides name the modules and
 * the first procedure, the modules start in that order, and the procedure begins once they are
 * ready. The singleton tests cover components made on demand and components placed in a scene,
 * both tied to the life of their node. Faults are expected as logged errors, as exceptions or
 * through FindFault, depending on who asks.
 */
#include "framework/kernel/BQGame.h"

#include <gmock/gmock.h>

#include "engine/scene/Scenes.h"
#include "framework/kernel/CodeManager.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/kernel/Singletons.h"
#include "framework/kernel/TimerManager.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

// Counting the frames shows that the procedure is really run after being made current.
struct CountingProcedure : ProcedureBase {
    int Frames = 0;
    void ExecuteState(float) override { ++Frames; }
};
// Registration lets the settings text find the class by its name. OtherProcedure is not registered
// and is reached by its type alone.
REGISTER_CLASS(ProcedureBase, CountingProcedure)

struct OtherProcedure : ProcedureBase {};

// Asks for its own instance while it is still being initialized. That must give this same object
// and not begin to make a second one.
struct Keeper : D_MonoSingleton<Keeper> {
    Keeper* SeenWhileInitializing = nullptr;
    void Initialize() override { SeenWhileInitializing = &Instance(); }
};

struct Placed : O_MonoSingleton<Placed> {};

TEST(BQGame, StartsModulesInOrderAndThenTheFirstProcedure) {
    Driver driver({.Overrides = {R"(BQConfig.ModuelNames=["CodeManager","ResourceManager","ProcedureManager"])",
                                 "ProcedureSettings.StartProcedureName=CountingProcedure"}});
    // Made before the modules, so it comes first among the children listed below.
    Keeper::Instance();
    Node::Create("Start")->AddComponent<BQInitScene>();
    // One frame is enough for the first module but not for the last, which has to wait for
    // ResourceManager before it.
    driver.Step();
    EXPECT_TRUE(BQGame::FindModule<CodeManager>());
    EXPECT_FALSE(BQGame::FindModule<ProcedureManager>()) << "waits for the asset package";

    driver.Step(5);
    std::vector<std::string> children;
    for (const auto& child : Scenes::Find("BQFramework")->Children()) children.push_back(child->Name());
    EXPECT_THAT(children, ElementsAre("Keeper", "CodeManager", "ResourceManager", "ProcedureManager"));
    ASSERT_TRUE(ProcedureManager::Instance().IsCurrent<CountingProcedure>());
    EXPECT_GT(ProcedureManager::Instance().GetProcedure<CountingProcedure>()->Frames, 0);
    EXPECT_EQ(ProcedureManager::Instance().CurrentProcName(), "CountingProcedure");
    ProcedureManager::Instance().ChangeProcedure<OtherProcedure>();
    EXPECT_EQ(ProcedureManager::Instance().CurrentProcName(), "OtherProcedure");

    // A module left out of the list is null to GetModule, with an error in the log, while Instance
    // throws.
    ExpectError("Module [TimerManager] has't registered yet!");
    EXPECT_EQ(BQGame::GetModule<TimerManager>(), nullptr);
    EXPECT_ANY_THROW(TimerManager::Instance());
}

TEST(BQGame, StopsAtAModuleThatCannotStart) {
    // An empty folder in place of the baked assets, so that ResourceManager finds no package to
    // open.
    const TemporaryFolder nothingBaked;
    const std::pair<AppOptions, const char*> cases[] = {
        {{.Overrides = {R"(BQConfig.ModuelNames=["Camera"])"}}, "Camera is not a module"},
        {{.BakedFolder = nothingBaked.Path(), .Overrides = {R"(BQConfig.ModuelNames=["ResourceManager"])"}}, "package"},
    };
    for (const auto& [options, error] : cases) {
        Driver driver(options);
        ExpectError(error);
        // A failed start must never call back, however many frames pass.
        BQGame::Init([] { FAIL() << "reported as ready"; });
        driver.Step(5);
    }
}

TEST(Singletons, AComponentSingletonIsMadeAnewAfterItsNodeIsDestroyed) {
    Driver driver;
    const Ref<Keeper> first = &Keeper::Instance();
    EXPECT_EQ(first->SeenWhileInitializing, first.Get());
    first->GetNode()->Destroy();
    // The reference turns false once the frame has carried out the destruction. The next call of
    // Instance then builds a new component.
    driver.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Keeper::Instance().IsActiveAndEnabled());
}

TEST(Singletons, TheFirstPlacedComponentStays) {
    Driver driver;
    const auto first = Node::Create("First")->AddComponent<Placed>();
    const auto second = Node::Create("Second")->AddComponent<Placed>();
    driver.Step();
    // The later component is removed. The first must also outlive the loading of another scene,
    // which would normally take its node with it.
    EXPECT_FALSE(second);
    ASSERT_TRUE(Scenes::Load("Main"));
    EXPECT_TRUE(first);
    EXPECT_EQ(Placed::Instance(), first);
}

TEST(Settings, OverridesLieOverTheFileWhichLiesOverTheDefaults) {
    // The fields that are not overridden keep their values, as the renderer mode and the
    // abbreviations show. The text 1.0 must arrive unchanged in a text field and not be read as a
    // number.
    Driver driver({.Overrides = {"UISettings.PanelDelta=7", "UISettings.UIResolution=[720,1280]",
                                 "ProcedureSettings.StartProcedureName=1.0"}});
    EXPECT_EQ(SettingsStore::FindFault(), std::nullopt);
    const UISettings& settings = BQGame::GetSettings<UISettings>();
    EXPECT_EQ(settings.PanelDelta, 7);
    EXPECT_EQ(settings.UIResolution, Vec2(720, 1280));
    EXPECT_EQ(settings.UIRendererMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(settings.AbbrDic().at("Btn"), "Button");
    EXPECT_EQ(BQGame::GetSettings<ProcedureSettings>().StartProcedureName, "1.0");
}

TEST(Settings, NamesWhatIsWrongWithAnOverride) {
    // The cases run from a malformed line through an unknown class or field to a value of the
    // wrong type. Making the driver does not fail on any of them; the fault is asked for
    // afterwards.
    const std::pair<const char*, const char*> cases[] = {
        {"PanelDelta=7", "expected Class.Field=value"},
        {"UISettings.PanelDelta", "expected Class.Field=value"},
        {"Nothing.PanelDelta=7", "there is no settings class Nothing"},
        {"UISettings.Nothing=7", "UISettings has no field Nothing"},
        {"UISettings.PanelDelta=many", "a number"},
        {"UISettings.UIRendererMode=Sideways", "an enumerator"},
    };
    for (const auto& [text, fault] : cases) {
        const Driver driver({.Overrides = {text}});
        EXPECT_THAT(SettingsStore::FindFault(), Optional(HasSubstr(fault))) << text;
    }
}

}  // namespace
}  // namespace threefold
