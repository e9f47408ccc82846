/*
 * Checks the small helpers for chance, numbers, nodes, time and geometry against values worked out
 * by hand. The pure functions are called directly; those that draw random numbers, touch nodes or
 * wait need a driver, which supplies the engine and moves its clock. Where a helper works over
 * time, the test steps the driver and looks before and after the moment of change.
 */
#include "framework/helpers/CommonUtils.h"

#include <gmock/gmock.h>

#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/helpers/Utilities.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using namespace std::chrono_literals;
using glm::vec3;
using testing::ElementsAre;

TEST(CommonUtils, BetDrawsOnlyWhenTheOutcomeIsOpen) {
    const Driver driver;
    Random::Seed(1);
    // Seeded like the global source, so it foretells the draws. Had one of the certain bets below
    // drawn a number, the two would be out of step and the loop would fail.
    RandomSource twin(1);
    EXPECT_FALSE(CommonUtils::Bet(0) || CommonUtils::Bet(-5));
    EXPECT_TRUE(CommonUtils::Bet(100) && CommonUtils::Bet(250));
    // The chance is in percent and the draw in hundredths of it: a chance of 25 wins on a draw
    // below 2500.
    for (int chance = 1; chance < 100; ++chance)
        ASSERT_EQ(CommonUtils::Bet(chance), twin.Range(0, 10000) < chance * 100);
}

TEST(CommonUtils, AWeightedPickNeverGivesAWeightlessKey) {
    // The weights add up to 4. Draws up to 1 belong to index 1 and those above it to index 3. The
    // two ends are the delicate cases: 0 must not land on the weightless index 0, nor 4 on the
    // weightless last one.
    const float weights[] = {0, 1, 0, 3, 0};
    for (const auto& [draw, index] : {std::pair{0.0f, 1}, {1.0f, 1}, {1.01f, 3}, {4.0f, 3}})
        EXPECT_EQ(CommonUtils::IndexOfDraw(weights, draw), index) << draw;

    const Driver driver;
    EXPECT_EQ(CommonUtils::RandomPick<int>({}), 0);
    EXPECT_EQ(CommonUtils::RandomPick<int>({{7, 0}, {8, 0}}), 0);
    EXPECT_EQ(CommonUtils::RandomPick<int>({{7, 0}, {8, 2}}), 8);

    // One of the three indices is free, so the first call gives 1 and adds it to the list. The
    // second finds none left and returns -1.
    std::vector<int> taken{0, 2};
    EXPECT_EQ(CommonUtils::GetRandomIndex(3, taken), 1);
    EXPECT_EQ(CommonUtils::GetRandomIndex(3, taken), -1);
}

TEST(CommonUtils, WritesShortNumbersAndVersions) {
    // Shortening begins at 100000. 123456 is 12.3456 and becomes 12.35, while 100050 is 10.005 and
    // is written without decimals. 99999999 rounds up to 10000万 and does not change over to 亿.
    const std::pair<int, const char*> numbers[] = {
        {-200000, "-200000"}, {99999, "99999"},      {100050, "10万"},       {100100, "10.01万"},
        {123456, "12.35万"},  {99999999, "10000万"}, {250000000, "2.500亿"}, {300000000, "3亿"},
    };
    for (const auto& [number, text] : numbers) EXPECT_EQ(CommonUtils::NumForShort(number), text);

    EXPECT_EQ(CommonUtils::VersionToInt("1.2.3"), 10203);
    EXPECT_EQ(CommonUtils::VersionToInt("1.2.3", 3), 1002003);
    // The parts are padded to two digits and joined as text: 12, 345 and 06 give 1234506. Adding
    // them by place value would give 154506.
    EXPECT_EQ(CommonUtils::VersionToInt("12.345.6"), 1234506);
    ExpectError("is not a version");
    EXPECT_EQ(CommonUtils::VersionToInt("1.beta"), 0);
    EXPECT_EQ(CommonUtils::ListToString(std::vector{1, 2, 3}), "1,2,3");
}

TEST(CommonUtils, WorksOnTheNodeTree) {
    FrameworkDriver game;
    const auto root = game.Build(R"(<Node><Node name="Off" active="false"/><Text name="On"><Text/></Text></Node>)");
    // The list has one entry per direct child, null where the child has no Text. The Text nested
    // inside On is left out.
    EXPECT_THAT(CommonUtils::GetChildListFirstLayer<Text>(root), ElementsAre(nullptr, game.Get<Text>("On").Get()));
    CommonUtils::SetAllLayer(root, 3);
    EXPECT_EQ(root->Find("On/Text")->Layer(), 3);
    // The layer reaches nested nodes but passes over inactive ones.
    EXPECT_NE(root->Find("Off")->Layer(), 3);

    CommonUtils::DelayShowGob(root, 0.5f);
    // The delay runs on game time, so at double speed it is over in half the frames: still hidden
    // after 12, shown after 17.
    CommonUtils::SetGameSpeed(2);
    game.Step(12);
    EXPECT_FALSE(root->ActiveSelf());
    game.Step(5);
    EXPECT_TRUE(root->ActiveSelf());

    // The node is destroyed before its hiding is due, so the wait also covers a timer whose target
    // has gone. Destruction is deferred, which is why both children are still counted at first.
    CommonUtils::DelayHideGob(root->Find("On"), 0.1f);
    CommonUtils::DestoryAllChildren(root);
    EXPECT_EQ(root->ChildCount(), 2);
    game.Wait(0.2f);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST(Utilities, WritesAndMeasuresTime) {
    EXPECT_EQ(Utilities::ChangeTimeHMS(3725), "01:02:05");
    // 90000 seconds are 25 hours. Whole days are dropped here, whereas the form with days below
    // keeps them and drops the seconds.
    EXPECT_EQ(Utilities::ChangeTimeHMS(90000), "01:00:00");
    EXPECT_EQ(Utilities::ChangeTimeDHM(123 * 86400 + 3661), "123:01:01");
    const TimePoint start = CommonUtils::TimestampToDate(1000), end = start + 49h + 999ms;
    // The two functions take their arguments in opposite order. Of 49 hours and 999 ms, the
    // milliseconds are cut off, and so is the hour beyond two full days.
    EXPECT_EQ(Utilities::GetSubSeconds(end, start), 49 * 3600);
    EXPECT_EQ(Utilities::GetSubDays(start, end), 2);
    EXPECT_EQ(CommonUtils::DateToTimestampMillisecond(start + 999ms), 1000999);
}

TEST(Utilities, FollowsCurvesLinesAndAngles) {
    // The third point bends the curve without lying on it. Halfway, y is half of 4, which gives
    // (2, 2, 0); two segments make three points.
    EXPECT_THAT(Utilities::GetPathPoints({0, 0, 0}, {4, 0, 0}, {2, 4, 0}, 2),
                ElementsAre(vec3(0, 0, 0), vec3(2, 2, 0), vec3(4, 0, 0)));
    EXPECT_EQ(BezierUtils::GetBezierListN3({0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}, 2)[1], vec3(4, 6, 0));
    EXPECT_THAT(CommonUtils::GenerateSmoothPoints({0, 0, 0}, {3, 0, 0}, 1), ElementsAre(vec3(1, 0, 0), vec3(2, 0, 0)));
    // The axis need not have unit length. A quarter turn about z moves the offset (1, 0) to (0,
    // 1), so y goes from 1 to 2.
    EXPECT_NEAR(Utilities::RotateRound({2, 1, 0}, {1, 1, 0}, {0, 0, 5}, 90).y, 2, 1e-5);
    // Multiples of 360 stay 360 and do not become 0.
    for (const auto& [angle, clamped] :
         {std::pair{-370.0f, 350.0f}, {360.0f, 360.0f}, {720.0f, 360.0f}, {725.0f, 5.0f}})
        EXPECT_EQ(CommonUtils::Clamp360(angle), clamped);

    const Driver driver;
    const auto node = Node::Create("Self");
    using enum DirectionType;
    // The larger of the x and z offsets decides the side. The last target is so close that it has
    // no usable direction and counts as Left, although its x is positive.
    for (const auto& [target, side] : {std::pair{vec3(2, 0, 1), Right},
                                       {vec3(-2, 0, 1), Left},
                                       {vec3(1, 0, 2), Forward},
                                       {vec3(1, 0, -2), Back},
                                       {vec3(2e-6f, 0, 1e-6f), Left}})
        EXPECT_EQ(Utilities::CheckTargetDirForMe(node, target), side);
}

TEST(Utilities, CountsAndFliesOnTheGameClock) {
    Driver driver;
    const auto text = driver.Build("<Text/>")->GetComponent<Text>();
    bool hasFlown = false, hasWaited = false;
    Utilities::SetByTime(0.5f, [&] { hasWaited = true; });
    // With the scale at 0, sixty frames bring the half second no nearer.
    Time::SetScale(0);
    driver.Step(60);
    Time::SetScale(1);
    EXPECT_FALSE(hasWaited);
    // The number must end exact. A float would turn 123456789 into 123456792.
    Utilities::SetTextNumAnim(0, 123456789, text, 0.5f, "x", "!");
    Utilities::FlyTo(text, 3, 5, [&] { hasFlown = true; });
    driver.Wait(1);
    EXPECT_TRUE(hasWaited);
    EXPECT_EQ(text->GetText(), "x123456789!");
    EXPECT_EQ(text->Alpha(), 1);
    EXPECT_FLOAT_EQ(text->GetNode()->Position().y, 3);
    driver.Wait(1.1f);
    EXPECT_TRUE(hasFlown);
    EXPECT_EQ(text->Alpha(), 0);
    EXPECT_FLOAT_EQ(text->GetNode()->Position().y, 5);
}

}  // namespace
}  // namespace threefold
