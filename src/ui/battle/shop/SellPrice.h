#pragma once

#include <cmath>

#include "battle/BattleSettings.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/kernel/BQGame.h"

namespace threefold {

// What the shop pays for a unit or a piece of equipment of that table price. Halves round to even.
inline int SellPriceOf(int price) {
    const float ratio = CommonUtils::PercentToFloat(BQGame::GetSettings<BattleSettings>().SellRatio);
    return static_cast<int>(std::nearbyint(static_cast<float>(price) * ratio));
}

}  // namespace threefold
