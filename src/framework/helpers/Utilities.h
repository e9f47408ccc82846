#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/helpers/CommonUtils.h"

namespace threefold {

class Graphic;
class ParticleSystem;
class Text;

enum class DirectionType { Left, Right, Forward, Back };

// Helpers of general use: coloured and countdown texts, delays, geometry and small animations.
class Utilities {
public:
    // The colour is hexadecimal, without '#'.
    static std::string Dye2String(std::string_view text, std::string_view color);
    static void LayoutRefresh(const Ref<Node>& targetLayout);
    // On the game clock. Unlike a timer it survives a scene load.
    static void SetByTime(float seconds, Action callback);

    // The whole units between two dates, whichever comes first.
    static int GetSubSeconds(TimePoint startTimer, TimePoint endTimer);
    static int GetSubMinutes(TimePoint startTimer, TimePoint endTimer);
    static int GetSubHours(TimePoint startTimer, TimePoint endTimer);
    static int GetSubDays(TimePoint startTimer, TimePoint endTimer);
    // Hours, minutes and seconds; whole days are dropped.
    static std::string ChangeTimeHMS(int seconds);
    // Days, hours and minutes.
    static std::string ChangeTimeDHM(int seconds);
    static std::string NumForShort(int number) { return std::to_string(number); }

    template <class T>
    static Ref<T> CheckCom(const Ref<Node>& node) {
        return node->GetOrAddComponent<T>();
    }
    // In pixels, for a node anchored at the canvas's centre.
    static Vec2 UI2Screen(const Ref<Node>& target, const Ref<Node>& canvas);
    // Angles are in degrees.
    static glm::vec3 RotateRound(glm::vec3 position, glm::vec3 center, glm::vec3 axis, float angle);
    static float GetAngle(glm::vec3 a, glm::vec3 b);
    // Every node faces into the screen, along z; its right is its own x axis.
    static DirectionType CheckTargetDirForMe(const Ref<Node>& self, glm::vec3 target);
    // `needPointNumber` + 1 points on the curve that bends towards the centre.
    static std::vector<glm::vec3> GetPathPoints(glm::vec3 startPos, glm::vec3 endPos, glm::vec3 centerPos,
                                                int needPointNumber);

    // Counts from one number to the other between two fixed texts.
    static void SetTextNumAnim(int oldNum, int newNum, const Ref<Text>& uiText, float showTime,
                               std::string forwardAppendText = {}, std::string backAppendText = {});
    // Rises while it fades in, waits, and rises on while it fades out. Both heights count from where it starts.
    static Tween FlyTo(const Ref<Graphic>& graphic, float moveValue1, float moveValue2, Action callback = {});
    static void PlayParticle(const Ref<ParticleSystem>& particle);

    // The last of FlyTo's animations.
    static inline Tween mySequence;
};

// Points on quadratic (N2) and cubic (N3) curves. A list has `segment` + 1 of them, from the start to the end.
class BezierUtils {
public:
    using Point = glm::vec3;

    static Point CalculateBezierPointN2(float t, Point start, Point control, Point end);
    static Point CalculateBezierPointN3(float t, Point start, Point control1, Point control2, Point end);
    static std::vector<Point> GetBezierListN2(Point start, Point control, Point end, int segment);
    static std::vector<Point> GetBezierListN3(Point start, Point control1, Point control2, Point end, int segment);
};

}  // namespace threefold
