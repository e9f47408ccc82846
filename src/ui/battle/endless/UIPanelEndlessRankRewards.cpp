/*
 * Shows the daily or the weekly ranking rewards with a countdown to the payout. OnOpen loads the
 * texts, restarts the clock and shows the daily tab. Afterwards Update advances one clock that
 * both tabs share, and ShowTab only swaps the list and the starting seconds.
 */
#include "ui/battle/endless/UIPanelEndlessRankRewards.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/TabButton.h"
#include "ui/battle/endless/EndlessRankRewardList.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelEndlessRankRewards)

namespace {

constexpr int SECONDS_PER_DAY = 86400;

}  // namespace

void UIViewEndlessRankRewards::RegistView() {
    DismissableView::RegistView();
    Bind(Text_Title, "Content/Bg/TitleBg/Text@Title");
    Bind(Text_RefreshInfo, "Content/Bg/Text@RefreshInfo");
    Bind(EndlessRankRewardList_ShowPanel, "Content/Bg/EndlessRankRewardList@ShowPanel");
    Bind(Ctn_TypeTabs, "Content/Bg/Ctn@TypeTabs");
}

void UIPanelEndlessRankRewards::OnInit() {
    DismissablePopup::OnInit();
    mUIView->EndlessRankRewardList_ShowPanel->Init();
    mRankTypeTab = CommonUtils::GetChildList<TabButton>(mUIView->Ctn_TypeTabs);
    // The clicked index is cast to EndlessRankRewardType, so the tabs must stand in the order of
    // that enum.
    for (const auto& tab : mRankTypeTab) tab->DelClick = {this, &UIPanelEndlessRankRewards::OnClickTab};
}

void UIPanelEndlessRankRewards::OnOpen() {
    DismissablePopup::OnOpen();
    mDailyTimeShow = BQUtils::GetLangTxt("EndlessRank_DailyTip");
    mWeeklyTimeShow = BQUtils::GetLangTxt("EndlessRank_WeeklyTip");
    mDailyTimeDownTip = BQUtils::GetLangTxt("EndlessRank_DailyTimeDown");
    mWeeklyTimeDownTip = BQUtils::GetLangTxt("EndlessRank_WeeklyTimeDown");
    // Cleared before ShowTab, which draws the countdown at once and would otherwise subtract the
    // time of the previous opening.
    mTimeCount = 0;
    ShowTab(EndlessRankRewardType::Daily);
    Utilities::SetByTime(0.1f, {this, [this] { mUIView->EndlessRankRewardList_ShowPanel->Skip2Target(0); }});
}

void UIPanelEndlessRankRewards::Update() {
    mTimeCount += Time::Delta();
    ShowCountdown();
}

void UIPanelEndlessRankRewards::OnClickTab(int index) {
    // A tap on the tab already shown is ignored, so its list is not loaded again.
    if (const auto type = static_cast<EndlessRankRewardType>(index); type != mCurRewardType) ShowTab(type);
}

void UIPanelEndlessRankRewards::ShowTab(EndlessRankRewardType type) {
    mCurRewardType = type;
    TabButton::SetOnlyOn(mRankTypeTab, static_cast<int>(type));
    // mTimeCount keeps running across tabs: 30 seconds after an opening with 200000 weekly
    // seconds, the weekly tab starts at 199970.
    mTimeDownCount = IsDaily() ? mUIData.DailyTimeDownCount : mUIData.WeeklyTimeDownCount;
    mUIView->EndlessRankRewardList_ShowPanel->SetData(IsDaily() ? mUIData.DailyRewardList : mUIData.WeeklyRewardList,
                                                      mUIData.CurRewardLevel);
    ShowCountdown();
}

void UIPanelEndlessRankRewards::ShowCountdown() {
    // The cast drops the fraction, so 100 seconds less 2.9 elapsed leaves 98.
    const int left = mTimeDownCount - static_cast<int>(mTimeCount);
    if (left <= 0)
        return LanguageExtension::SetText(mUIView->Text_RefreshInfo,
                                          IsDaily() ? mDailyTimeDownTip : mWeeklyTimeDownTip);
    // Exactly 86400 seconds takes the DHM form, and 86399 takes the HMS form.
    const std::string time = left >= SECONDS_PER_DAY ? Utilities::ChangeTimeDHM(left) : Utilities::ChangeTimeHMS(left);
    LanguageExtension::SetText(mUIView->Text_RefreshInfo, IsDaily() ? mDailyTimeShow : mWeeklyTimeShow, time);
}

}  // namespace threefold
