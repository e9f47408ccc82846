#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace threefold {

// The build defines GLM_FORCE_CTOR_INIT, so vectors start at zero.
using Vec2 = glm::vec2;
using Vec2i = glm::ivec2;

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
inline float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}
// Saturates; a value that is no number gives 0.
inline int FloorToInt(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::floor(value), -2147483648.0f, 2147483520.0f));
}
inline int CeilToInt(float value) {
    return FloorToInt(std::ceil(value));
}
// Halves go to the even neighbour.
inline int RoundToInt(float value) {
    return FloorToInt(std::nearbyint(value));
}

// Zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec2();
}

inline Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
    return glm::distance(from, to) <= step ? to : from + Normalized(to - from) * step;
}

// Counter-clockwise from the x axis, in degrees.
inline float AngleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

struct Rect {
    Vec2 Min;
    Vec2 Max;

    static Rect FromSize(Vec2 min, Vec2 size) { return {min, min + size}; }
    Vec2 Size() const { return Max - Min; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    Vec2 At(Vec2 fraction) const { return Min + Size() * fraction; }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x < Max.x && p.y >= Min.y && p.y < Max.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    bool operator==(const Rect&) const = default;
};

// Distances from the four edges of a rectangle.
struct Insets {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A 2D transform: two axes and an origin.
struct Affine {
    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 Origin;

    static Affine From(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float sin = std::sin(glm::radians(degrees)), cos = std::cos(glm::radians(degrees));
        return {Vec2(cos, sin) * scale.x, Vec2(-sin, cos) * scale.y, position};
    }
    Vec2 Direction(Vec2 vector) const { return X * vector.x + Y * vector.y; }
    Vec2 operator*(Vec2 point) const { return Origin + Direction(point); }
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.X), Direction(inner.Y), *this * inner.Origin};
    }

    // None when an axis is scaled to nothing.
    std::optional<Affine> Inverse() const {
        const float determinant = X.x * Y.y - X.y * Y.x;
        if (std::abs(determinant) < 1e-20f) return std::nullopt;
        Affine inverse{Vec2(Y.y, -X.y) / determinant, Vec2(-Y.x, X.x) / determinant, {}};
        inverse.Origin = -inverse.Direction(Origin);
        return inverse;
    }

    // The upright box around a transformed rectangle.
    Rect Bounds(const Rect& rect) const {
        const Vec2 center = *this * rect.Center(), half = rect.Size() * 0.5f;
        const Vec2 reach = glm::abs(X * half.x) + glm::abs(Y * half.y);
        return {center - reach, center + reach};
    }
};

}  // namespace threefold
