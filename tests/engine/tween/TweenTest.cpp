#include "engine/tween/Tween.h"

#include <gmock/gmock.h>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

class TweenTest : public testing::Test {
protected:
    Driver driver;
    Ref<Node> node = Node::Create("Target");
};

TEST_F(TweenTest, ADelayedTweenStartsFromWhereAnEarlierOneEnded) {
    Tween::MoveX(node, 100, 0.5f);
    Tween::MoveX(node, 200, 1).Delay(1).Ease(Ease::Linear);
    Tween::MoveY(node, 7, 0.1f);
    driver.Wait(1.5f);
    EXPECT_NEAR(node->Position().x, 150, 2);
    EXPECT_EQ(node->Position().y, 7);
}

TEST_F(TweenTest, StopsWithoutCompletingWhenKilledOrItsTargetGoes) {
    const auto other = Node::Create("Other");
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
    Tween::Sequence()
        .Append(Tween::MoveX(node, 1, 0.05f))
        .Join(Tween::MoveY(node, 2, 0.1f))
        .AppendCallback(look)
        .AppendInterval(0.05f)
        .Append(Tween::MoveX(node, 3, 0.05f))
        .Then(look);
    driver.App().Step(0.3f);
    EXPECT_THAT(seen, testing::ElementsAre(Vec2(1, 2), Vec2(3, 2)));
}

TEST_F(TweenTest, ALoopedSequenceStartsEachRoundAfresh) {
    int rounds = 0;
    const Tween sequence =
        Tween::Sequence(node).Append(Tween::MoveX(node, 10, 1).Ease(Ease::Linear)).AppendCallback([&] { ++rounds; });
    sequence.Loops(3);
    driver.Wait(1.5f);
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
    driver.Wait(2.5f);
    EXPECT_NEAR(node->Position().x, 7.5f, 0.2f);
    EXPECT_NEAR(spinner->Rotation(), 225, 2);
}

}  // namespace
}  // namespace threefold
