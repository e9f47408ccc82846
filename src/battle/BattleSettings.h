#pragma once

#include <boost/describe/class.hpp>

namespace threefold {

// The battle's tuning values.
struct BattleSettings {
    int BattleSeconds = 60;  // Until the time-out starts to raise all damage.
    int MaxUnitLevel = 4;
    int AtkMpRecoverNum = 10;            // MP for landing a plain attack.
    int HitMpRecoverNum = 3;             // MP for being hurt.
    int SellRatio = 80;                  // Percent of the price that a sale gives back.
    int EndlessAttrIncreaseFactor = 10;  // Growth step of the endless opponents.
};
BOOST_DESCRIBE_STRUCT(BattleSettings, (),
                      (BattleSeconds, MaxUnitLevel, AtkMpRecoverNum, HitMpRecoverNum, SellRatio,
                       EndlessAttrIncreaseFactor))

}  // namespace threefold
