#pragma once

#include <vector>

#include "framework/dialogs/DismissablePopup.h"
#include "framework/dialogs/RewardItemData.h"
#include "framework/widgets/NodePool.h"

namespace threefold {

class RewardCell;
class Text;

// One thing that the bundle holds.
class FirstInvestRewardItem : public Component {
    COMPONENT(FirstInvestRewardItem, Component, ItemHeightSize, mRewardCell, mTexName, mTexInfo)

public:
    float ItemHeightSize = 120;

    void SetData(const RewardItemData& reward);

private:
    Ref<RewardCell> mRewardCell;
    Ref<Text> mTexName, mTexInfo;
};

// The next first-purchase offer.
struct UIDataFirstInvest {
    int ID = 0;
    std::vector<RewardItemData> RewardList{};
    float Price = 0;
};

class UIViewFirstInvest : public DismissableView {
public:
    Ref<Node> Rct_Bg, Rct_InfoPanel, Rct_ItemPanel, Tsf_Root;
    Ref<Text> Text_Rebate, Text_BuyAmount;
    Ref<Button> Btn_Buy;
    Ref<FirstInvestRewardItem> Tpl_Reward;

    void RegistView() override;
};

// Sells the next of the starter bundles, and closes when it has been delivered.
class UIPanelFirstInvest : public DismissablePopup<UIDataFirstInvest, UIViewFirstInvest> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void FitPanels(int count);

    NodePool mFirstInvestRewardItems;
    float mHeight_ItemPanel = 0, mHeight_InfoPanel = 0, mHeight_Bg = 0;
};

}  // namespace threefold
