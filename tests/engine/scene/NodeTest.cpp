/*
 * Checks the life of nodes and components: when hooks run, when destruction takes effect, what
 * outlives it, and how a fault is contained. A Diary component writes down its hooks as they are
 * called and lets a test act from inside them. The fixture gives each test a fresh parent and
 * child, and the driver's steps and waits move time on, since starts, delayed calls and
 * destruction happen only as frames pass.
 */
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

#include "engine/scene/ComponentClass.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The entries are held by a shared pointer, so a test that copies it can still read them after the
// component is gone.
class Diary : public Component {
public:
    std::shared_ptr<std::vector<std::string>> Entries = std::make_shared<std::vector<std::string>>();
    Action WhenEnabled, WhenDestroyed, WhenChildrenChanged;
    int Ticks = 0;

    // Empties the list in place, so the next expectation sees only what came later and copies of
    // the pointer stay in step.
    std::vector<std::string> Take() { return std::exchange(*Entries, {}); }
    void Linger() { KeepUntilSceneUnloads(); }
    void Tick() {
        // The third call ends its own repetition from inside the call.
        if (++Ticks == 3) CancelInvoke(&Diary::Tick);
    }

private:
    void Awake() override { Entries->push_back("awake"); }
    void OnEnable() override {
        Entries->push_back("enable");
        WhenEnabled();
    }
    void Start() override { Entries->push_back("start"); }
    void OnDisable() override { Entries->push_back("disable"); }
    void OnDestroy() override {
        Entries->push_back("destroy");
        WhenDestroyed();
    }
    void OnChildrenChanged() override { WhenChildrenChanged(); }
};

class NodeTest : public testing::Test {
protected:
    Driver driver;
    Ref<Node> parent = Node::Create("Parent");
    Ref<Node> node = Node::Create("Child", parent);
};

TEST_F(NodeTest, HooksWaitForActivationAndFollowTheAncestors) {
    parent->SetActive(false);
    const auto diary = node->AddComponent<Diary>();
    driver.Step();
    // Not even Awake runs while an ancestor is inactive.
    EXPECT_THAT(diary->Take(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(diary->Take(), ElementsAre("awake", "enable"));
    driver.Step(2);
    parent->SetActive(false);
    // Deactivates the node from inside its own OnEnable, so "disable" follows "enable" at once.
    // Awake and Start are not repeated on the second activation.
    diary->WhenEnabled = [this] { node->SetActive(false); };
    parent->SetActive(true);
    EXPECT_THAT(diary->Take(), ElementsAre("start", "disable", "enable", "disable"));
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrameAndMayBeAskedTwice) {
    const auto diary = node->AddComponent<Diary>();
    const auto entries = diary->Entries;
    node->Destroy(0.5f);
    driver.Wait(0.4f);
    diary->Take();
    // The timed destruction has 0.1 seconds left. Asking again, by the node, its parent and the
    // component, must not run the hooks twice, also when that time is up during the wait below.
    node->Destroy();
    parent->Destroy();
    diary->Destroy();
    // The references hold until the frame ends.
    EXPECT_TRUE(node && diary);

    driver.Wait(1);
    EXPECT_FALSE(node || parent || diary);
    EXPECT_THAT(*entries, ElementsAre("disable", "destroy"));
}

TEST_F(NodeTest, WhatADyingTreeGainsOrLosesInItsHooksEndsExactlyOnce) {
    const auto moved = node->AddComponent<Diary>()->Entries;
    decltype(Diary::Entries) added;
    parent->AddComponent<Diary>()->WhenDestroyed = [&] {
        // Runs while the parent is being destroyed: one node joins the dying tree and another
        // leaves it. Late never lives to a frame, so it has no "start", and the node that left
        // ends all the same.
        added = Node::Create("Late", parent)->AddComponent<Diary>()->Entries;
        node->SetParent(nullptr);
    };
    parent->Destroy();
    driver.Step();
    EXPECT_FALSE(parent || node);
    EXPECT_THAT(*added, ElementsAre("awake", "enable", "disable", "destroy"));
    EXPECT_THAT(*moved, ElementsAre("awake", "enable", "start", "disable", "destroy"));
}

TEST_F(NodeTest, ALingeringComponentLastsUntilTheSceneUnloads) {
    const auto diary = node->AddComponent<Diary>();
    const auto kept = Node::Create("Kept");
    kept->KeepAcrossScenes();
    diary->Linger();
    parent->Destroy();
    driver.Step();
    ASSERT_TRUE(diary);
    // The component is destroyed and off its node, but the reference to it still holds until the
    // next scene has loaded.
    EXPECT_TRUE(diary->IsDestroyed() && !diary->GetNode());

    Templates::Define("Next", "<Node><Node name='Top'/></Node>");
    const auto load = Scenes::LoadAsync("Next");
    ASSERT_TRUE(driver.WaitUntil([&] { return load->IsDone; }));
    EXPECT_FALSE(diary);
    // The scene's outer node only wraps it: Top arrives without a parent.
    EXPECT_TRUE(kept && Scenes::Find("Top") && !Scenes::Find("Top")->Parent());
}

TEST_F(NodeTest, DeactivationDropsRoutinesButNotDelayedCalls) {
    const auto diary = node->AddComponent<Diary>();
    diary->InvokeRepeating(&Diary::Tick, 0, 0.1f);
    // Both routines would fail the test if they ran, and reactivating the node later must not
    // bring them back.
    diary->After(0.1f, [] { FAIL(); });
    diary->AtEndOfFrame([] { FAIL(); });
    parent->SetActive(false);
    EXPECT_EQ(diary->Ticks, 0);
    driver.Wait(0.15f);
    // The calls came at 0 and 0.1 seconds although the node was inactive.
    EXPECT_EQ(diary->Ticks, 2);

    parent->SetActive(true);
    driver.Wait(1);
    EXPECT_EQ(diary->Ticks, 3);
}

TEST_F(NodeTest, AFaultInOneStepIsLoggedAndTheFrameGoesOn) {
    ExpectError("empty or destroyed");
    const auto diary = node->AddComponent<Diary>();
    // Using an empty reference raises the expected error. The routine queued after it must still
    // run, which the one tick proves.
    diary->AtEndOfFrame([] { Ref<Node>()->SetActive(false); });
    diary->AtEndOfFrame({diary, &Diary::Tick});
    driver.Step();
    EXPECT_EQ(diary->Ticks, 1);

    // The same fault from a hook that runs as the child goes must not stop its destruction.
    parent->AddComponent<Diary>()->WhenChildrenChanged = [] { Ref<Node>()->SetActive(false); };
    node->Destroy();
    driver.Step();
    EXPECT_FALSE(node);
}

TEST_F(NodeTest, ReparentingKeepsEitherTheWorldOrTheLocalPlace) {
    const auto card = Node::Create("Card");
    card->SetPosition({100, 0});
    card->SetLocalScale(10);
    node->SetPosition({120, 30});

    node->SetParent(card);
    // The world place is kept: (120 - 100) / 10 is 2 and 30 / 10 is 3. The world scale stays 1
    // under a parent scaled by 10.
    EXPECT_EQ(node->LocalPosition(), Vec2(2, 3));
    EXPECT_EQ(node->WorldScale(), Vec2(1));
    // With false the local (2, 3) is kept instead, and under a parent at the origin that is also
    // the world position.
    node->SetParent(parent, false);
    EXPECT_EQ(node->Position(), Vec2(2, 3));

    card->SetLocalScale(0);
    node->SetParent(card);
    // A parent of scale zero leaves nothing to divide by, so the local position becomes zero.
    EXPECT_EQ(node->LocalPosition(), Vec2());
}

}  // namespace
}  // namespace threefold
