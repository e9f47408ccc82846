#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class UIViewHints : public UIViewBase {
public:
    Ref<Node> Ctn_Hints;

    void RegistView() override;
};

// Points a new player at the next thing to do, one hint at a time. The hints are numbered in BattleHint.
class UIPanelHints : public UIPanelBase<UIDataBase, UIViewHints> {
public:
    void OnInit() override;

    void ShowHints(int hintIndex);
    // Finishes that hint for the run, if it is the one shown. A negative index closes any hint without finishing it.
    void HideHints(int hintIndex);

private:
    std::vector<Ref<Node>> mHintGobs;
    int mCurShowedHintIdx = -1;
};

}  // namespace threefold
