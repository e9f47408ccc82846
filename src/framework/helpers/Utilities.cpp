/*
 * Formats texts and times, measures time spans and angles, samples curves and starts small
 * animations. The functions that return lists of points share one sampler, which hands evenly
 * spaced values of t to the curve it is given. Delays and animations return at once and finish
 * later through callbacks, so what they need is captured by value or moved in. The last FlyTo
 * sequence is the one thing kept between calls.
 */
#include "framework/helpers/Utilities.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/app/Application.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Text.h"

namespace threefold {
namespace {

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;
constexpr const char* CLOCK_FORMAT = "{0:D2}:{1:D2}:{2:D2}";

// Counts full elapsed units and cuts off the rest, not calendar dates: 119 seconds are 1 minute,
// and 23 hours across midnight are 0 days.
template <class Unit>
int WholeUnitsBetween(TimePoint a, TimePoint b) {
    return static_cast<int>(std::chrono::duration_cast<Unit>(std::chrono::abs(b - a)).count());
}

template <class Curve>
std::vector<glm::vec3> Sample(int segments, Curve pointAt) {
    // With 4 segments t is 0, 0.25, 0.5, 0.75 and 1. For 0 segments the divisor of at least 1
    // avoids 0 / 0 and the list holds the start alone; a negative count gives an empty list.
    std::vector<glm::vec3> points;
    for (int i = 0; i <= segments; ++i)
        points.push_back(pointAt(static_cast<float>(i) / static_cast<float>(std::max(segments, 1))));
    return points;
}

}  // namespace

std::string Utilities::Dye2String(std::string_view text, std::string_view color) {
    return Format("<color=#{0}>{1}</color>", color, text);
}

void Utilities::LayoutRefresh(const Ref<Node>& targetLayout) {
    Layout::ForceRebuild(targetLayout);
}

void Utilities::SetByTime(float seconds, Action callback) {
    Tween::Wait(seconds).Then(std::move(callback));
}

int Utilities::GetSubSeconds(TimePoint startTimer, TimePoint endTimer) {
    return WholeUnitsBetween<std::chrono::seconds>(startTimer, endTimer);
}

int Utilities::GetSubMinutes(TimePoint startTimer, TimePoint endTimer) {
    return WholeUnitsBetween<std::chrono::minutes>(startTimer, endTimer);
}

int Utilities::GetSubHours(TimePoint startTimer, TimePoint endTimer) {
    return WholeUnitsBetween<std::chrono::hours>(startTimer, endTimer);
}

int Utilities::GetSubDays(TimePoint startTimer, TimePoint endTimer) {
    return WholeUnitsBetween<std::chrono::days>(startTimer, endTimer);
}

std::string Utilities::ChangeTimeHMS(int seconds) {
    // 90,125 seconds are 1 day, 1 hour, 2 minutes and 5 seconds, and read 01:02:05.
    return Format(CLOCK_FORMAT, seconds % DAY / HOUR, seconds % HOUR / MINUTE, seconds % MINUTE);
}

std::string Utilities::ChangeTimeDHM(int seconds) {
    // The same 90,125 seconds read 01:01:02 here, with the last 5 seconds dropped.
    return Format(CLOCK_FORMAT, seconds / DAY, seconds % DAY / HOUR, seconds % HOUR / MINUTE);
}

Vec2 Utilities::UI2Screen(const Ref<Node>& target, const Ref<Node>& canvas) {
    // The position divided by the canvas size is 0 at the centre and 0.5 at the right or top edge,
    // so adding 0.5 counts from the corner. A quarter of the width right of centre on a screen
    // 1000 wide gives x = 750.
    return Vec2(Application::Current().ScreenSize()) * (0.5f + target->AnchoredPosition() / canvas->SizeDelta());
}

glm::vec3 Utilities::RotateRound(glm::vec3 position, glm::vec3 center, glm::vec3 axis, float angle) {
    // An axis without length cannot be normalized and would turn the result into NaN.
    if (axis == glm::vec3(0)) return position;
    return center + glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * (position - center);
}

float Utilities::GetAngle(glm::vec3 a, glm::vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A vector of almost no length has no usable angle and gives 0. Rounding can push the quotient
    // just past 1, where acos returns NaN, hence the clamp.
    return lengths < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

DirectionType Utilities::CheckTargetDirForMe(const Ref<Node>& self, glm::vec3 target) {
    constexpr float SIDE_ANGLE = 45, SHORTEST = 1e-5f;
    const glm::vec3 towards = target - glm::vec3(self->Position(), 0);
    const float length = glm::length(towards);
    // A target on top of the node has no direction, and so is neither beside, before nor behind it.
    const glm::vec3 direction = length > SHORTEST ? towards / length : glm::vec3(0);
    const glm::vec3 forward(0, 0, 1), right(self->LocalToWorld().X, 0);
    // The y part of the cross product of forward and direction. As forward is the z axis, it
    // equals `direction.x`. For an unrotated node, an offset of (3, 0, 2) lies about 34 degrees
    // from its right and gives Right; (2, 0, 3) lies about 56 degrees away and gives Forward.
    const float side = forward.z * direction.x - forward.x * direction.z;
    if (side > 0 && GetAngle(right, towards) <= SIDE_ANGLE) return DirectionType::Right;
    if (side < 0 && GetAngle(-right, towards) <= SIDE_ANGLE) return DirectionType::Left;
    const float ahead = glm::dot(forward, direction);
    // Reached with equal z when neither side matched, as for a target straight above the node or
    // on top of it.
    if (ahead == 0) return DirectionType::Left;
    return ahead > 0 ? DirectionType::Forward : DirectionType::Back;
}

std::vector<glm::vec3> Utilities::GetPathPoints(glm::vec3 startPos, glm::vec3 endPos, glm::vec3 centerPos,
                                                int needPointNumber) {
    return Sample(needPointNumber, [&](float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const auto lerp = [t](glm::vec3 from, glm::vec3 to) { return from + (to - from) * t; };
        // Blending the two legs gives the quadratic curve of GetBezierListN2 with `centerPos` as
        // control point. Halfway it is a quarter start, half centre and a quarter end, so it bends
        // towards the centre without generally passing through it.
        return lerp(lerp(startPos, centerPos), lerp(centerPos, endPos));
    });
}

void Utilities::SetTextNumAnim(int oldNum, int newNum, const Ref<Text>& uiText, float showTime,
                               std::string forwardAppendText, std::string backAppendText) {
    // Holds its own copies of the text reference and both strings, because the animation runs on
    // after this call has returned.
    const auto show = [uiText, before = std::move(forwardAppendText), after = std::move(backAppendText)](int number) {
        uiText->SetText(before + std::to_string(number) + after);
    };
    // Rounds down, so counting up from 0 to 10 shows 9 at 9.7 and not yet 10.
    const auto step = [show](float value) { show(FloorToInt(value)); };
    // A float cannot hold every large number, so the last one is written as it is.
    Tween::Value(uiText, static_cast<float>(oldNum), static_cast<float>(newNum), showTime, step).Then([show, newNum] {
        show(newNum);
    });
}

Tween Utilities::FlyTo(const Ref<Graphic>& graphic, float moveValue1, float moveValue2, Action callback) {
    constexpr float MOVE_TIME = 0.5f, REST_TIME = 1;
    const Ref<Node> node = graphic->GetNode();
    // Read before anything moves. Values of 50 and 80 therefore end 80 above the start, not 130.
    const float startY = node->Position().y;
    graphic->SetAlpha(0);
    // Each Join runs beside the Append before it, so the callback comes after 0.5 + 1 + 0.5 = 2
    // seconds.
    mySequence = Tween::Sequence(graphic)
                     .Append(Tween::MoveY(node, startY + moveValue1, MOVE_TIME))
                     .Join(Tween::Fade(graphic, 1, MOVE_TIME))
                     .AppendInterval(REST_TIME)
                     .Append(Tween::MoveY(node, startY + moveValue2, MOVE_TIME))
                     .Join(Tween::Fade(graphic, 0, MOVE_TIME))
                     .Then(std::move(callback));
    return mySequence;
}

void Utilities::PlayParticle(const Ref<ParticleSystem>& particle) {
    particle->GetNode()->SetActive(true);
    particle->Play();
}

BezierUtils::Point BezierUtils::CalculateBezierPointN2(float t, Point start, Point control, Point end) {
    const float u = 1 - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25. `t` is not clamped, so
    // values outside 0 to 1 run past the ends.
    return u * u * start + 2 * u * t * control + t * t * end;
}

BezierUtils::Point BezierUtils::CalculateBezierPointN3(float t, Point start, Point control1, Point control2,
                                                       Point end) {
    const float u = 1 - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * start + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * end;
}

std::vector<BezierUtils::Point> BezierUtils::GetBezierListN2(Point start, Point control, Point end, int segment) {
    return Sample(segment, [&](float t) { return CalculateBezierPointN2(t, start, control, end); });
}

std::vector<BezierUtils::Point> BezierUtils::GetBezierListN3(Point start, Point control1, Point control2, Point end,
                                                             int segment) {
    return Sample(segment, [&](float t) { return CalculateBezierPointN3(t, start, control1, control2, end); });
}

}  // namespace threefold
