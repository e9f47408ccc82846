/*
 * Draws one page of a sign-in cycle and carries out claims. Init stores the state and the sorted
 * table rows; Redraw then lays out the page around TargetDay, marks the day to claim and tells
 * listeners the state. A claim goes to SignInManager, and its answer updates mSignInfo and leads
 * back to Redraw, so the cells and the listeners' buttons follow the same data.
 */
#include "ui/home/signin/SignInList.h"

#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

REGISTER_COMPONENT(SignInItem)
REGISTER_COMPONENT(SignInList)

namespace {

constexpr int COLUMNS = 3;

// How many days make a page. A shorter cycle lowers it for the rest of the run.
struct CalendarPage {
    int SHOWCOUNT = 9;
};

}  // namespace

void SignInItem::Init(int dayNum, int itemID, int rewardCount) {
    mItemID = itemID;
    mRewardCount = rewardCount;
    LanguageExtension::SetLangText(tex_day, "SignIn_Day", dayNum);
    rewardCell->ConfigCell(itemID, rewardCount);
}

void SignInItem::SetItemSignInState(SignInState state) {
    mState = state;
    ShowOnly(itemStates, static_cast<int>(state));
    rewardCell->SetTaken(state == SignInState::Received);
}

void SignInItem::OnGetClick(bool isDouble) {
    UIUtils::GetReward({{mItemID, isDouble ? 2 * mRewardCount : mRewardCount}});
}

void SignInList::Init(const SignInInfoData& info, std::vector<const DataSign*> days) {
    mSignInfo = info;
    mSignInDatas = std::move(days);
    // LayOutDays finds a day's row at position day - 1, so the rows must be in day order.
    std::ranges::sort(mSignInDatas, {}, &DataSign::ID);
    int& pageSize = Singleton<CalendarPage>().SHOWCOUNT;
    // A DaysMax of 1 or less leaves the page size alone, which also keeps LayOutDays from dividing
    // by zero.
    if (info.DaysMax > 1) pageSize = std::min(pageSize, info.DaysMax);
    Redraw();
}

void SignInList::OnRewardGet(SignInRewardGetType type) {
    const auto onSigned = [this, type](const SignInSetData& answer) {
        // The reward must be granted before Redraw, which moves mCurSelectItem to the next target
        // and refills the cells with their data.
        if (mCurSelectItem) mCurSelectItem->OnGetClick(type == SignInRewardGetType::Double);
        mSignInfo.SignToday = 1;
        mSignInfo.SignIndex = answer.SignIndex;
        mSignInfo.SignAgain = answer.SignAgain;
        Redraw();
    };
    SignInManager::Instance().SignInSet(type, {this, onSigned});
}

void SignInList::ScrollGo2ItemPos(const SignInItem& item) {
    const auto& items = mSignInItems.Nodes();
    const auto row = (std::ranges::find(items, item.GetNode()) - items.begin()) / COLUMNS;
    // The lower bound of 1 avoids a division by zero when there are fewer items than columns.
    const auto rows = std::max<std::ptrdiff_t>(1, std::ssize(items) / COLUMNS);
    Sr_ScrollListCtrl->SetVerticalPosition(1 - static_cast<float>(row) / static_cast<float>(rows));
}

// Until both claims are made, the target is the day after SignIndex, starting over at 1 after the
// last day. With SignIndex 3 of 7 it is day 4; with 7 of 7 it is day 1. Once both are made, it is
// SignIndex itself, the day claimed last.
int SignInList::TargetDay() const {
    if (IsDoneForToday()) return mSignInfo.SignIndex;
    return mSignInfo.SignIndex < mSignInfo.DaysMax ? mSignInfo.SignIndex + 1 : 1;
}

void SignInList::Redraw() {
    // Cleared first, so that a page without a target day reports null and leaves no cell selected.
    mCurSelectItem = nullptr;
    LayOutDays();
    for (const auto& node : mSignInItems.Nodes()) {
        const Ref<SignInItem> item = node->GetComponent<SignInItem>();
        item->SetSelected(item == mCurSelectItem && !IsDoneForToday());
    }
    DelOnItemSelectClick(mCurSelectItem ? &mSignInfo : nullptr);
}

void SignInList::LayOutDays() {
    const int pageSize = Singleton<CalendarPage>().SHOWCOUNT, target = TargetDay();
    // Integer division finds the page's first day. With 9 days a page, target 12 gives 11 / 9 * 9
    // + 1 = 10, while target 9 gives 1 and stays on the first page. The last day is also limited
    // by the cycle and by the number of table rows.
    const int first = std::max(target - 1, 0) / pageSize * pageSize + 1;
    int last = std::min({first + pageSize - 1, mSignInfo.DaysMax, static_cast<int>(mSignInDatas.size())});
    if (mSignInfo.DaysMax > 0 && target > mSignInfo.DaysMax) {
        Log::Error("targetIndex must be not more than {0}", mSignInfo.DaysMax);
        // A last day of 0 is below any first day, so the loop draws nothing and the empty notice
        // appears.
        last = 0;
    }

    int count = 0;
    for (int day = first; day <= last; ++day) {
        const auto item = mSignInItems.Show(count++, mTplItem, Tsf_ItemRoot)->GetComponent<SignInItem>();
        const DataSign& row = *mSignInDatas[day - 1];
        item->Init(row.ID, row.RewardItem, row.RewardItemNumber);
        if (day == target) {
            // SignAgain tells whether the target is still open: after today's claim alone it is
            // the next day, still available, and after both claims it is a day already received.
            item->SetItemSignInState(mSignInfo.SignAgain == 0 ? SignInState::Available : SignInState::Received);
            mCurSelectItem = item;
        } else {
            item->SetItemSignInState(day < target ? SignInState::Received : SignInState::Unclaimed);
        }
    }
    mSignInItems.HideUnused(count);
    mGobEmpty->SetActive(count == 0);
}

}  // namespace threefold
