/*
 * Shows one mail with its text, time and rewards in a window that grows with the text. OnOpen
 * fills in the fixed parts and sizes the window, then leaves the reward area to RefreshReward.
 * That method runs again after a reward is taken, so both paths draw from the same mail.
 */
#include "ui/home/mail/UIPanelMailDetail.h"

#include <fmt/chrono.h>

#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/NodeSize.h"
#include "ui/home/ServerText.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelMailDetail)

namespace {

// What the window needs around the text.
constexpr float FRAME_HEIGHT = 190, FRAME_HEIGHT_WITH_REWARD = 550;
constexpr float MIN_HEIGHT = 600;

}  // namespace

std::string MailTimeText(const MailData& mail) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", Time::ToLocal(mail.Timestamp()));
}

void UIViewMailDetail::RegistView() {
    DismissableView::RegistView();
    Bind(Rct_Bg, "Rct@Bg");
    Bind(Txt_Title, "Txt@Title");
    Bind(Txt_Time, "Txt@Time");
    Bind(Txt_Content, "Txt@Content");
    Bind(Gob_Reward, "Gob@Reward");
    Bind(RewardList_Main, "RewardList@Main");
    Bind(Gob_Taken, "Gob@Taken");
    Bind(Btn_Take, "Btn@Take");
}

void UIPanelMailDetail::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Take, {this, &UIPanelMailDetail::OnClickTake});
}

void UIPanelMailDetail::OnOpen() {
    DismissablePopup::OnOpen();
    // The opener has to supply MyMail, which is null by default and is dereferenced here.
    const MailData& mail = *mUIData.MyMail;
    mUIView->Txt_Title->SetText(TranslateServerText(mail.Title));
    mUIView->Txt_Time->SetText(MailTimeText(mail));
    mUIView->Txt_Content->SetText(TranslateServerText(mail.Content));

    const float frame = mail.HasReward() ? FRAME_HEIGHT_WITH_REWARD : FRAME_HEIGHT;
    // A text 300 high needs 490 without a reward, so the minimum of 600 applies; with a reward it
    // needs 850 and the window grows to that.
    const float height = std::max(MIN_HEIGHT, mUIView->Txt_Content->PreferredHeight() + frame);
    SetHeight(*mUIView->Rct_Bg, height);
    RefreshReward();
}

void UIPanelMailDetail::OnClickTake() {
    // Redraws from the callback, since the outcome is not known when the button is pressed.
    MailManager::Instance().TakeMailReward(*mUIData.MyMail, {this, &UIPanelMailDetail::RefreshReward});
}

void UIPanelMailDetail::RefreshReward() {
    const MailData& mail = *mUIData.MyMail;
    mUIView->Gob_Reward->SetActive(mail.HasReward());
    if (!mail.HasReward()) return;
    mUIView->Gob_Taken->SetActive(mail.IsTaken);
    // The button and the taken mark exclude each other, so a collected reward offers no second
    // click.
    mUIView->Btn_Take->GetNode()->SetActive(!mail.IsTaken);
    mUIView->RewardList_Main->LoadRewards(mail.RewardList, mail.IsTaken);
}

}  // namespace threefold
