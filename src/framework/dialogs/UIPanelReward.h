#pragma once

#include "framework/services/UIPanelPop.h"
#include "net/wire/ItemPairs.h"

namespace threefold {

class Button;
class RewardList;

struct UIDataReward {
    ItemPairs RewardList{};
};

class UIViewReward : public UIViewBase {
public:
    Ref<Node> Rct_Bg;
    Ref<RewardList> RewardList_Main;
    Ref<Button> Btn_OK;

    void RegistView() override;
};

// Adds a list of rewards to the player's data as it opens, and shows them. UIUtils::GetReward is the way to it.
class UIPanelReward : public UIPanelPop<UIDataReward, UIViewReward> {
public:
    // Flies diamonds that the player already has into the home screen's counter, which shows above all meanwhile.
    static void FlyDiamonds(int count);

    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickOK();
    void FitWindow(int count);
    void Grant();

    int mDiamond = 0;
    Ref<Node> mRctList;
};

}  // namespace threefold
