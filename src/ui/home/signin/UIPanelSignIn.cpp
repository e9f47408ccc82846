/*
 * Offers a sign-in reward through three buttons and lets SignInList make the claim. OnInit
 * connects the buttons and subscribes to the list; OnOpen then gives the list its data. The list
 * reports its state after every draw, including the one after a successful claim, and
 * RefreshButtons derives from it which buttons to show.
 */
#include "ui/home/signin/UIPanelSignIn.h"

#include "engine/scene/ComponentClass.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/signin/SignInList.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelSignIn)

void UIViewSignIn::RegistView() {
    DismissableView::RegistView();
    Bind(SignInList_ItemsCtrl, "SignInList@ItemsCtrl");
    Bind(Btn_Get, "Btn@Get");
    Bind(Btn_DoubleGet, "Btn@DoubleGet");
    Bind(Btn_AgainGet, "Btn@AgainGet");
    Bind(Gob_Done, "Gob@Done");
}

void UIPanelSignIn::OnInit() {
    DismissablePopup::OnInit();
    const auto claim = [this](SignInRewardGetType type) -> Action {
        return {this, [this, type] { mUIView->SignInList_ItemsCtrl->OnRewardGet(type); }};
    };
    // The returned lambda keeps its own copies of pos and action, because it runs at a click, long
    // after OnInit has returned.
    const auto afterVideo = [](SDKRVPos pos, const Action& action) -> Action {
        return [pos, action] { SDKManager::Instance().ShowRV(pos, action); };
    };
    UIUtils::BindBtn(mUIView->Btn_Get, claim(SignInRewardGetType::Normal));
    UIUtils::BindBtn(mUIView->Btn_DoubleGet, afterVideo(SDKRVPos::RV_DailyReward, claim(SignInRewardGetType::Double)));
    UIUtils::BindBtn(mUIView->Btn_AgainGet, afterVideo(SDKRVPos::RV_DailyNext, claim(SignInRewardGetType::Again)));
    // Subscribed before OnOpen calls the list's Init, whose first draw already reports the state
    // that sets the buttons.
    mUIView->SignInList_ItemsCtrl->DelOnItemSelectClick += {this, &UIPanelSignIn::RefreshButtons};
}

void UIPanelSignIn::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->SignInList_ItemsCtrl->Init(mUIData.SignInfo, mUIData.SignInDatas);
}

void UIPanelSignIn::RefreshButtons(const SignInInfoData* info) {
    // SignToday 0 offers today's reward, plain or doubled. SignToday 1 with SignAgain 0 offers the
    // next one, and with both at 1 only the done mark remains. A null info hides all of them.
    const bool offersToday = info && info->SignToday == 0;
    const bool offersNext = info && info->SignToday == 1 && info->SignAgain == 0;
    mUIView->Btn_Get->GetNode()->SetActive(offersToday);
    mUIView->Btn_DoubleGet->GetNode()->SetActive(offersToday);
    mUIView->Btn_AgainGet->GetNode()->SetActive(offersNext);
    mUIView->Gob_Done->SetActive(info && !offersToday && !offersNext);
    if (offersToday) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_DailyReward);
    if (offersNext) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_DailyNext);
}

}  // namespace threefold
