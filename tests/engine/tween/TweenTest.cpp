/*
 * Starts tweens on nodes, moves the driver's clock to chosen moments, and compares the nodes'
 * position, scale or rotation with values worked out by hand. Moments in mid-flight are compared
 * with a tolerance, while values at rest are mostly compared exactly. The easing curves are also
 * checked directly, without a clock.
 */
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>
#include <tuple>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

class TweenTest : public testing::Test {
protected:
    // Declared before the node, so it is constructed first and destroyed last.
    Driver driver;
    Ref<Node> node = Node::Create("Target");
};

TEST_F(TweenTest, ADelayedTweenStartsFromWhereAnEarlierOneEnded) {
    Tween::MoveX(node, 100, 0.5f);
    // The start value must be read when the delay ends. At 1.5 s this tween is half done: 100 +
    // (200 - 100) / 2 = 150, whereas a start read at creation would give 100.
    Tween::MoveX(node, 200, 1).Delay(1).Ease(Ease::Linear);
    Tween::MoveY(node, 7, 0.1f);
    driver.Wait(1.5f);
    EXPECT_NEAR(node->Position().x, 150, 2);
    EXPECT_EQ(node->Position().y, 7);
}

TEST_F(TweenTest, StopsWithoutCompletingWhenKilledOrItsTargetGoes) {
    const auto other = Node::Create("Other");
    // Neither callback may run: this tween is killed halfway, and the next one loses its target.
    const Tween tween = Tween::Scale(node, 0, 1).Then([] { FAIL(); });
    Tween::Scale(other, 0, 1).Then([] { FAIL(); });
    driver.Wait(0.5f);
    Tween::KillAll(node);
    other->Destroy();
    const Vec2 scale = node->LocalScale();
    driver.Wait(1);
    EXPECT_EQ(node->LocalScale(), scale);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ASequenceRunsItsMembersInOrderEvenInOneLongFrame) {
    std::vector<Vec2> seen;
    const Action look = [&] { seen.push_back(node->Position()); };
    // Join runs its tween alongside the one before it, so the first callback waits for the longer
    // of the two, 0.1 s.
    Tween::Sequence()
        .Append(Tween::MoveX(node, 1, 0.05f))
        .Join(Tween::MoveY(node, 2, 0.1f))
        .AppendCallback(look)
        .AppendInterval(0.05f)
        .Append(Tween::MoveX(node, 3, 0.05f))
        .Then(look);
    // The whole sequence lasts 0.1 + 0.05 + 0.05 = 0.2 s and fits in this one step. The first
    // callback must still see x at 1, before the last move writes 3.
    driver.App().Step(0.3f);
    EXPECT_THAT(seen, testing::ElementsAre(Vec2(1, 2), Vec2(3, 2)));
}

TEST_F(TweenTest, ALoopedSequenceStartsEachRoundAfresh) {
    int rounds = 0;
    const Tween sequence =
        Tween::Sequence(node).Append(Tween::MoveX(node, 10, 1).Ease(Ease::Linear)).AppendCallback([&] { ++rounds; });
    sequence.Loops(3);
    driver.Wait(1.5f);
    // Halfway through the second round. The value is 5 only if x went back to 0 when the round
    // began; a start from 10 would leave it at 10.
    EXPECT_NEAR(node->Position().x, 5, 0.2f);
    driver.Wait(2);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, LoopsAndFollowsTheTimeScale) {
    const auto spinner = Node::Create("Spinner");
    Tween::MoveX(node, 10, 1).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
    Tween::Rotate(spinner, 90, 1).Ease(Ease::Linear).Loops(-1, LoopType::Incremental).Unscaled();
    Time::SetScale(0.5f);
    // At half speed 2.5 s count as 1.25: one run out to 10 and a quarter of the way back, 7.5. The
    // unscaled spinner completes 2.5 rounds of 90 degrees, 225.
    driver.Wait(2.5f);
    EXPECT_NEAR(node->Position().x, 7.5f, 0.2f);
    EXPECT_NEAR(spinner->Rotation(), 225, 2);
}

TEST(Ease, FollowsTheNamedCurves) {
    constexpr float S = 1.70158f;
    const auto outBack = [](float t) { return 1 + (S + 1) * (t - 1) * (t - 1) * (t - 1) + S * (t - 1) * (t - 1); };
    const auto inBack = [](float t) { return (S + 1) * t * t * t - S * t * t; };
    // The in-out rows follow from the in curve at doubled time and half height, mirrored past the
    // middle. InOutExpo at 0.25 is 2^-5 / 2 = 1/64, and InBounce at 0.5 is 1 - 0.765625.
    for (const auto& [ease, t, value] : {std::tuple{Ease::Linear, 0.3f, 0.3f},
                                         {Ease::OutQuad, 0.3f, 0.51f},
                                         {Ease::InBack, 0.3f, inBack(0.3f)},
                                         {Ease::OutBack, 0.3f, outBack(0.3f)},
                                         {Ease::InOutBack, 0.25f, inBack(0.5f) / 2},
                                         {Ease::InOutBack, 0.75f, 1 - inBack(0.5f) / 2},
                                         {Ease::InOutExpo, 0.25f, 1.0f / 64},
                                         {Ease::InOutExpo, 0.75f, 1 - 1.0f / 64},
                                         {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
                                         {Ease::OutBounce, 0.5f, 0.765625f},
                                         {Ease::OutBounce, 0.95f, 0.984531f},
                                         {Ease::InBounce, 0.5f, 0.234375f}}) {
        EXPECT_NEAR(Eased(ease, t), value, 1e-5f) << boost::describe::enum_to_string(ease, "?") << " at " << t;
    }
    // The ends must be exact, without a tolerance, so that a finished tween rests precisely on its
    // target.
    for (const Ease ease : {Ease::Linear, Ease::InExpo, Ease::OutBack, Ease::InOutBounce}) {
        EXPECT_EQ(Eased(ease, 0), 0);
        EXPECT_EQ(Eased(ease, 1), 1);
    }
}

TEST_F(TweenTest, AJumpAndAPunchComeToRestWhereTheyShould) {
    node->SetPosition({10, 0});
    Tween::Jump(node, {50, 0}, 8, 2, 1);
    Tween::PunchScale(node, Vec2(0.5f), 1);
    driver.Wait(0.25f);
    // A quarter of the way from 10 to 50 is 20. Two hops share the second, so the first peaks at
    // 0.25 s.
    EXPECT_NEAR(node->Position().x, 20, 1);
    EXPECT_NEAR(node->Position().y, 8, 0.2f) << "the top of the first of two hops";
    EXPECT_NE(node->LocalScale(), Vec2(1));
    driver.Wait(0.8f);
    EXPECT_EQ(node->Position(), Vec2(50, 0));
    EXPECT_EQ(node->LocalScale(), Vec2(1));
}

}  // namespace
}  // namespace threefold
