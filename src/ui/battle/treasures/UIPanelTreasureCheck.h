#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

struct UIDataTreasureCheck {
    int ChapterID = 0;
    std::vector<int> EnemyTreasureIDs{};
    std::vector<int> EnemyTreasureStars{};
    std::vector<int> EnemyAttrIDs{};
    std::vector<int> EnemyAttrRatios{};
};

class UIViewTreasureCheck : public UIViewBase {};

// Shows the opponents' treasures and bonuses.
class UIPanelTreasureCheck : public UIPanelPop<UIDataTreasureCheck, UIViewTreasureCheck> {};

}  // namespace threefold
