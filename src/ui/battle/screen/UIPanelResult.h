#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

struct UIDataResult {
    bool IsWin = false;
    int ChapterID = 0;
    int LevelIdx = 0;
    int DiamondReward = 0;
    int RecastStoneRward = 0;
    bool IsFirstPass = false;
    bool CanRevive = true;
};

class UIViewResult : public UIViewBase {};

// The end of a chapter, or of a lost battle.
class UIPanelResult : public UIPanelPop<UIDataResult, UIViewResult> {
public:
    Action DelBackHome;
    Action DelRevive;
    Action DelRejectRevive;

    void ShowResult(int rwdDiamond, int rwdRecastStone);
    void ForceDouble();
};

}  // namespace threefold
