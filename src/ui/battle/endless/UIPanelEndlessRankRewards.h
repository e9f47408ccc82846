#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "net/features/EndlessRankManager.h"

namespace threefold {

class EndlessRankRewardList;
class TabButton;
class Text;

enum class EndlessRankRewardType { Daily, Weekly };

class UIViewEndlessRankRewards : public DismissableView {
public:
    Ref<Text> Text_Title, Text_RefreshInfo;
    Ref<EndlessRankRewardList> EndlessRankRewardList_ShowPanel;
    Ref<Node> Ctn_TypeTabs;

    void RegistView() override;
};

// What each band of places wins daily and weekly, and how long it is until the payout.
class UIPanelEndlessRankRewards : public DismissablePopup<UIDataEndlessRankRewards, UIViewEndlessRankRewards> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void Update() override;
    void OnClickTab(int index);
    void ShowTab(EndlessRankRewardType type);
    void ShowCountdown();
    bool IsDaily() const { return mCurRewardType == EndlessRankRewardType::Daily; }

    std::vector<Ref<TabButton>> mRankTypeTab;
    EndlessRankRewardType mCurRewardType = EndlessRankRewardType::Daily;
    int mTimeDownCount = 0;  // The shown tab's seconds, as they were at the opening.
    float mTimeCount = 0;    // Seconds since the opening.
    std::string mDailyTimeShow, mWeeklyTimeShow;
    std::string mDailyTimeDownTip, mWeeklyTimeDownTip;
};

}  // namespace threefold
