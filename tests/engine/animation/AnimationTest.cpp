/*
 * Plays clips on skeletons and node trees, and measures particles and lines by what they draw.
 * Each test of the fixture gets a new Driver and the same definitions from test.xml, builds one
 * component from XML, lets time pass with Wait and then looks at positions, drawn bounds or
 * callbacks. The Curve test needs none of this and parses its keys directly.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/LineRenderer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Canvas.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

// The box around all that the renderer draws, in world units.
Rect DrawnBounds(Renderer& renderer) {
    DrawList list;
    renderer.Draw(Painter(list, {}, renderer.GetNode()->LocalToWorld(), 1, {Vec2(-1000), Vec2(1000)}));
    // The box starts inside out, so the first vertex sets both corners; an empty list gives it
    // back unchanged.
    Rect bounds{Vec2(1000), Vec2(-1000)};
    for (const Vertex& vertex : list.Vertices())
        bounds = {glm::min(bounds.Min, vertex.Position), glm::max(bounds.Max, vertex.Position)};
    return bounds;
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_LT(glm::distance(actual, expected), 0.01f) << actual.x << ", " << actual.y;
}

class Animation : public testing::Test {
protected:
    // mDriver is a member and so already exists when this body runs. LongStick restates only what
    // differs from Stick: its hand sits at 90 instead of 60, and its raise replaces the x track
    // but keeps the rotation.
    Animation() {
        AnimationLibrary::Instance().Define("test.xml", R"(<Animations>
          <Figure name="Stick">
            <Bone name="hand" parent="arm" at="60 0" sprite="White"/>
            <Bone name="arm" at="0 30"/>
            <Anchor name="Tip" at="60 30"/>
            <Clip name="rest"/>
            <Clip name="raise" length=".5"><Track target="arm" rotation="0 90" x="0 300"/></Clip>
          </Figure>
          <Figure name="LongStick" base="Stick">
            <Bone name="hand" at="90 0"/>
            <Clip name="raise"><Track target="arm" x="0"/></Clip>
          </Figure>
          <Clips name="Box">
            <Clip name="in" length=".5" next="wait"><Track y="100 0"/><Track target="Lid" alpha="0 .5" active="0:0 .5:1:step"/></Clip>
            <Clip name="wait" length=".5"><Track scale="1 3"/></Clip>
          </Clips>
        </Animations>)");
    }

    template <class T>
    Ref<T> Build(std::string_view xml) {
        return mDriver.Build(xml)->GetComponent<T>();
    }

    Driver mDriver;
};

TEST(Curve, ReadsEveryFormOfKeyAndRefusesTheRest) {
    // Plain values are spread evenly over 0 to 1, so "0 10 0" peaks at 0.5. Outside the keys the
    // nearest end value holds. The "in" ease squares the time, 8 x 0.5 x 0.5 = 2; "step" jumps at
    // its own key, and of two keys at one time the later counts.
    const std::tuple<const char*, float, float> cases[] = {
        {"7", 0.3f, 7},
        {"0 10 0", 0.5f, 10},
        {"0 10 0", 0.25f, 5},
        {".5:2 .75:4", 0, 2},
        {".5:2 .75:4", 1, 4},
        {"0:0 1:8:in", 0.5f, 2},
        {"0:0 1:8:OutQuad", 0.5f, 6},
        {"0:0 1:8:linear", 0.25f, 2},
        {"0:0 .5:8:step", .49f, 0},
        {"0:0 .5:8:step", 0.5f, 8},
        {"0:0 .5:1 .5:9", 0.5f, 9},
    };
    for (const auto& [text, time, value] : cases) EXPECT_NEAR(Curve::Parse(text).At(time), value, 1e-4f) << text;
    for (const char* text : {"", "x", "1:0 0:1", "0:1:wobble", "0:1:in:2", "nan"})
        EXPECT_ANY_THROW(Curve::Parse(text)) << text;
}

TEST_F(Animation, AFigureAmendsItsBaseAndBonesCarryTheirChildren) {
    const auto skeleton = Build<Skeleton>(R"(<Skeleton figure="LongStick"><Node name="Tip"/></Skeleton>)");
    // Thirty figure units make one world unit: the anchor at 60 30 is at 2 1, and the hand, 90
    // along an arm that is 30 up, at 3 1.
    ExpectNear(mDriver.Get("Tip")->Position(), {2, 1});
    ExpectNear(DrawnBounds(*skeleton).Center(), {3, 1});

    skeleton->Play("raise", false);
    mDriver.Wait(1);
    // The quarter turn puts the hand above the arm, (30 + 90) / 30 = 4.
    ExpectNear(DrawnBounds(*skeleton).Center(), {0, 4});

    skeleton->Play("rest", true);
    // A new clip blends in from the current pose, so nothing jumps at the moment of Play.
    ExpectNear(DrawnBounds(*skeleton).Center(), {0, 4});
    mDriver.Wait(0.2f);
    ExpectNear(DrawnBounds(*skeleton).Center(), {3, 1});
}

TEST_F(Animation, AClipEndsOnceUnlessItIsFrozenLoopedOrReplaced) {
    const auto skeleton = Build<Skeleton>(R"(<Skeleton figure="Stick"/>)");
    int ends = 0;
    const Action count = [&] { ++ends; };

    skeleton->Play("raise", true, count);
    mDriver.Wait(1);
    skeleton->Play("raise", false, count);
    skeleton->Play("rest", false);
    mDriver.Wait(2);
    skeleton->SetTimeScale(0);
    skeleton->Play("raise", false, count);
    mDriver.Wait(1);
    EXPECT_EQ(ends, 0);

    // At double speed the half second clip takes 0.25 s, so 0.3 s is enough for its one callback.
    skeleton->SetTimeScale(2);
    mDriver.Wait(0.3f);
    EXPECT_EQ(ends, 1);
    mDriver.Wait(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(Animation, AFaultyFigureIsNamedWithItsFileAndLine) {
    // The last fault closes a ring, as Stick's hand already hangs on the arm.
    const char* faults[] = {
        R"(<Bone name="a" parent="nobody"/>)",    R"(<Bone name="a" sprite="Nothing"/>)",
        R"(<Clip name="c" length="0"/>)",         R"(<Clip name="c"><Track target="hand" z="1"/></Clip>)",
        R"(</Figure><Figure name="@" base="@">)", R"(<Bone name="arm" parent="hand"/>)"};
    int number = 0;
    for (const std::string fault : faults) {
        const std::string name = "Bad" + std::to_string(++number);
        // A fault that begins with a closing tag ends the first figure and opens its own, so the
        // first gets a throwaway name and the second, based on itself, the name under test.
        const std::string first = fault.starts_with("</") ? "Unused" : name;
        const std::string xml = "<Figures>\n<Figure name='" + first + "' base='Stick'>" + fault + "</Figure></Figures>";
        AnimationLibrary::Instance().Define(name + ".xml", Replace(xml, "@", name));
        ExpectError(name + ".xml:2:");
        EXPECT_EQ(AnimationLibrary::Instance().FindFigure(name), nullptr);
    }
}

TEST_F(Animation, AnAnimatorRestartsFromRestAndChainsItsStates) {
    const auto animator = Build<Animator>(R"(<Animator clips="Box" y="5" scale="2"><Node name="Lid"/></Animator>)");
    const auto box = animator->GetNode(), lid = box->Find("Lid");
    animator->Play("in");
    mDriver.Wait(0.3f);
    // Key times are fractions of the clip: 0.3 s of 0.5 s is 0.6, past the step at .5.
    EXPECT_TRUE(lid->ActiveSelf());
    EXPECT_LT(lid->GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    animator->Play("in");
    // Tracks work on top of the node's own values: y starts at 5 + 100, and the scale below ends
    // at 2 x 3.
    EXPECT_FLOAT_EQ(box->AnchoredPosition().y, 105);
    EXPECT_FALSE(lid->ActiveSelf());

    mDriver.Wait(1.2f);
    EXPECT_EQ(animator->CurrentState(), "wait");
    EXPECT_FLOAT_EQ(box->AnchoredPosition().y, 5);
    ExpectNear(box->LocalScale(), {6, 6});
}

TEST_F(Animation, ParticlesStayBehindDieOutAndLeaveTheGamesGeneratorAlone) {
    Random::Seed(3);
    const float expected = Random::Value();
    Random::Seed(3);

    const auto sparks = Build<ParticleSystem>(
        R"(<ParticleSystem sprite="White" burst="5" rate="20" duration=".5" lifetime="1" worldSpace="true"/>)");
    mDriver.Wait(0.7f);
    // The burst of 5 and 20 a second for 0.5 s make 15, and none has lived its full second yet.
    EXPECT_NEAR(sparks->ParticleCount(), 15, 1);
    sparks->GetNode()->SetPosition({50, 0});
    ExpectNear(DrawnBounds(*sparks).Center(), {0, 0});
    mDriver.Wait(1);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    // This is still the first value after the seed, so the particles drew nothing from the shared
    // generator.
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(Animation, LightningJoinsItsWorldPointsWithinItsJitter) {
    const auto line = Build<LineRenderer>(R"(<LineRenderer x="40" thickness=".1" jitter="1" points="0 0; 20 0"/>)");
    const Rect bounds = DrawnBounds(*line);
    // The points are in world space, so the node's x of 40 must not shift them. Jitter of 1 to
    // either side and the thickness allow a height of about 2.1.
    EXPECT_NEAR(bounds.Min.x, 0, 0.1f);
    EXPECT_NEAR(bounds.Max.x, 20, 0.1f);
    EXPECT_GT(bounds.Height(), 0.5f);
    EXPECT_LT(bounds.Height(), 2.2f);
}

}  // namespace
}  // namespace threefold
