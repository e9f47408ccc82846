#pragma once

#include <vector>

#include "data/tables/EconomyTables.h"
#include "framework/widgets/NodePool.h"
#include "net/features/SignInManager.h"

namespace threefold {

class RewardCell;
class ScrollView;
class Text;

// Also the index of the day's state picture.
enum class SignInState { Received, Available, Unclaimed };

// One day of the sign-in calendar.
class SignInItem : public Component {
    COMPONENT(SignInItem, Component, itemStates, gob_select, rewardCell, tex_day)

public:
    SignInState CurSignInItemState() const { return mState; }

    void Init(int dayNum, int itemID, int rewardCount);
    void SetItemSignInState(SignInState state);
    void SetSelected(bool isSelected) { gob_select->SetActive(isSelected); }
    // Grants and shows the day's reward.
    void OnGetClick(bool isDouble);

private:
    std::vector<Ref<Node>> itemStates;
    Ref<Node> gob_select;
    Ref<RewardCell> rewardCell;
    Ref<Text> tex_day;
    SignInState mState = SignInState::Unclaimed;
    int mItemID = 0, mRewardCount = 0;
};

// The calendar: the page of the sign-in cycle that holds the day to claim.
class SignInList : public Component {
    COMPONENT(SignInList, Component, Sr_ScrollListCtrl, Tsf_ItemRoot, mTplItem, mGobEmpty)

public:
    // Told the sign-in state whenever it has been drawn; null when there is no day to claim.
    Delegate<void(const SignInInfoData*)> DelOnItemSelectClick;

    void Init(const SignInInfoData& info, std::vector<const DataSign*> days);
    void OnRewardGet(SignInRewardGetType type);
    void ScrollGo2ItemPos(const SignInItem& item);

private:
    bool IsDoneForToday() const { return mSignInfo.SignToday == 1 && mSignInfo.SignAgain == 1; }
    int TargetDay() const;
    void Redraw();
    void LayOutDays();

    Ref<ScrollView> Sr_ScrollListCtrl;
    Ref<Node> Tsf_ItemRoot, mTplItem, mGobEmpty;
    NodePool mSignInItems;
    std::vector<const DataSign*> mSignInDatas;
    SignInInfoData mSignInfo;
    Ref<SignInItem> mCurSelectItem;
};

}  // namespace threefold
