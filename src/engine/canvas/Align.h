#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/Math.h"

namespace threefold {

BOOST_DEFINE_ENUM_CLASS(Align, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight)

// From (0, 0) at the lower left to (1, 1) at the upper right.
inline Vec2 FractionOf(Align align) {
    return Vec2(static_cast<int>(align) % 3, static_cast<int>(align) / 3) * 0.5f;
}

}  // namespace threefold
