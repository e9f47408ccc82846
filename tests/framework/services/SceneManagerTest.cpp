/*
 * Covers the way from loading one resource, through preloading a list, to changing the scene
 * behind a transfer screen. Each stage reports through callbacks, and the tests record these to
 * check their order and number. A scene change closes panels, clears timers and completes its
 * preloads before it calls finish, and a later load replaces one still under way.
 */
#include "framework/services/SceneManager.h"

#include <gmock/gmock.h>

#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "framework/kernel/TimerManager.h"
#include "framework/services/PreloadManager.h"
#include "framework/services/ResourceManager.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

TEST(ResourceManager, LoadsLaterAtFirstAndAtOnceFromThenOn) {
    FrameworkDriver game;
    ResourceManager& resources = ResourceManager::Instance();
    std::vector<const Sprite*> loaded;
    const auto keep = [&](const Sprite* sprite) { loaded.push_back(sprite); };
    for (const char* name : {"Icon_Coin", "NoSuchThing", ""}) resources.LoadResAsync<Sprite>(name, keep);
    EXPECT_TRUE(loaded.empty());
    // A synchronous load does not wait for the pending request; it reports an error and returns
    // nothing.
    ExpectError("Resource [Icon_Coin] hasn't been preloaded yet!");
    EXPECT_FALSE(resources.LoadResSync<Sprite>("Icon_Coin"));

    game.Step(2);
    resources.LoadResAsync<Sprite>("Icon_Coin", keep);
    resources.LoadResAsync<Sprite>("Icon_Coin", keep, true);
    const Sprite* coin = resources.LoadResSync<Sprite>("Icon_Coin");
    ASSERT_TRUE(coin);
    // Five requests have been made but only three answers are in: the first coin, one null for the
    // two names without a resource, and one repeat request, which was answered without a frame in
    // between.
    EXPECT_THAT(loaded, ElementsAre(coin, nullptr, coin));
    // A loaded resource asked for as the wrong type gives null.
    EXPECT_FALSE(resources.LoadResSync<Node>("Icon_Coin"));
    EXPECT_FALSE(resources.LoadResSync<Sprite>("NoSuchThing"));
}

TEST(ResourceManager, ScramblesEveryFiveHundredthByte) {
    const Driver driver({.Overrides = {"ResourceConfig.BuildCodes=[1,2]"}});
    // With 1001 bytes the last index is 1000, so three positions are touched and the two codes
    // have to start over: 0 takes 1, 500 takes 2 and 1000 takes 1 again.
    std::string bytes(1001, '\0'), expected = bytes;
    expected[0] = expected[1000] = 1;
    expected[500] = 2;
    ResourceManager::DealData(bytes);
    EXPECT_EQ(bytes, expected);
}

TEST(PreloadManager, FinishesWhateverTheListHolds) {
    FrameworkDriver game;
    int finished = 0;
    // An empty list finishes inside the call, before any frame.
    PreloadManager::Instance().PreloadList({}, [&] { ++finished; });
    EXPECT_EQ(finished, 1);

    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) names.push_back("Missing" + std::to_string(i));
    // The empty name makes 25 entries. None of them can be loaded, yet each must report its share,
    // or the list would never finish.
    names.emplace_back();
    std::vector<float> shares;
    PreloadManager::Instance().PreloadList(
        names, [&] { ++finished; }, [&](float share) { shares.push_back(share); });
    game.Step();
    // The first frame completes no more than MAX_UNIT_COUNT names; the rest follow in later
    // frames.
    EXPECT_EQ(shares.size(), PreloadManager::MAX_UNIT_COUNT);
    game.Step(5);
    EXPECT_EQ(shares.size(), names.size());
    EXPECT_EQ(shares.back(), 1);
    EXPECT_EQ(finished, 2);
}

TEST(PreloadUnit, StopsAfterTheCurrentNameAndForgetsAnEarlierList) {
    FrameworkDriver game;
    PreloadUnit unit;
    std::vector<std::string> done;
    const auto keep = [&](const std::string& name) { done.push_back(name); };
    unit.PreloadList({"A", "B"}, keep);
    // A has already been started and still reports, but B is not begun.
    unit.StopLoading();
    game.Step(5);
    unit.PreloadList({"C", "D"}, keep);
    // Replaces the list before C has reported, and the count starts again, so it ends at 1.
    unit.PreloadList({"E"}, keep);
    game.Step(5);
    EXPECT_THAT(done, ElementsAre("A", "E"));
    EXPECT_EQ(unit.LoadedCount(), 1);
}

struct UIPanelBlank : UIPanelBase<UIDataBase, UIViewBase> {};

// For each transfer screen.
struct SceneChange : testing::TestWithParam<std::string> {
    FrameworkDriver Game{{"SceneSettings.TransferName=" + GetParam()}};
    SceneManager& Manager = SceneManager::Instance();
    std::vector<std::string> Finished;

    SceneChange() {
        Templates::Define("Meadow", "<Node/>");
        Templates::Define("Cave", "<Node/>");
    }
    void Load(const std::string& scene, Action then = {}) {
        // Copies the scene name and the action, because the callback runs after Load has returned.
        // The action may be empty, and calling it must then do nothing.
        const auto finish = [=, this] {
            EXPECT_EQ(Scenes::CurrentName(), scene);
            // Finish comes while the transfer screen still covers the game; Settle checks that the
            // screen is gone afterwards.
            EXPECT_EQ(IsCovered(), GetParam() != "None");
            Finished.push_back(scene);
            then();
        };
        Manager.LoadScene(scene, finish, true);
    }
    // Keeps what follows the last dot, which is the node's name. Without a dot rfind gives npos,
    // and adding 1 wraps to 0, so the whole name is used.
    bool IsCovered() const { return Game.Find(GetParam().substr(GetParam().rfind('.') + 1)); }
    void Settle() {
        // ASSERT_TRUE returns from Settle only; the calling test goes on after a timeout.
        ASSERT_TRUE(Game.WaitUntil([&] { return !Manager.IsLoading(); }, 5));
        EXPECT_FALSE(IsCovered());
    }
};

TEST_P(SceneChange, ClearsPanelsAndTimersAndPreloadsBeforeItFinishes) {
    Game.DefinePanel<UIPanelBlank>("Base", "<Canvas/>");
    const auto panel = UIManager::Instance().OpenPanel<UIPanelBlank>();
    TimerUnit timer = TimerManager::Instance().CreateTimerUnit();
    std::vector<float> progress;
    Manager.DelProgress = [&](float value) { progress.push_back(value); };
    Manager.SetPreload({"Cave"}, {"Icon_Coin", ""});

    Load("Meadow", [] {
        // Checked inside the finish callback, because by then both preloads must already be there.
        EXPECT_TRUE(ResourceManager::Instance().LoadResSync<Node>("Cave"));
        EXPECT_TRUE(ResourceManager::Instance().LoadResSync<Sprite>("Icon_Coin"));
    });
    Settle();
    EXPECT_THAT(Finished, ElementsAre("Meadow"));
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(timer);
    // Progress may repeat a value but must not step back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_FLOAT_EQ(progress.back(), 1);
}

TEST_P(SceneChange, ALaterLoadTakesOverAtAnyMoment) {
    // Interrupts the first load after 0 to 69 frames, so that the second one arrives at many
    // different stages. The missing name is new in each round, so no earlier round has asked for
    // it.
    for (int frames = 0; frames < 70; ++frames) {
        Manager.SetPreload({}, {"Missing" + std::to_string(frames)});
        Load("Meadow");
        Game.Step(frames);
        // The first load may already have finished by now; only what comes after the second Load
        // counts.
        Finished.clear();
        Load("Cave");
        Settle();
        ASSERT_THAT(Finished, ElementsAre("Cave")) << frames;
    }
    Finished.clear();
    // Starts a load from inside the finish of another. Here both finish, since Meadow was already
    // done.
    Load("Meadow", [&] { Load("Cave"); });
    Settle();
    EXPECT_THAT(Finished, ElementsAre("Meadow", "Cave"));
}

TEST_P(SceneChange, AMissingSceneIsAnErrorAndNotAFinish) {
    ExpectError("Nowhere");
    Load("Nowhere");
    // The failed load must still end and take its screen away, though finish is not called.
    Settle();
    EXPECT_TRUE(Finished.empty());
}

INSTANTIATE_TEST_SUITE_P(Transfers, SceneChange,
                         testing::Values("None", "BQFramework.SceneTransferUIDefault", "SceneTransferWar"));

}  // namespace
}  // namespace threefold
