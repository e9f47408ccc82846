#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

BOOST_DEFINE_ENUM_CLASS(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                        InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack,
                        InOutBack, InBounce, OutBounce, InOutBounce)

// How far along a movement is after the fraction `t` of its time.
float Eased(Ease ease, float t);

}  // namespace threefold
