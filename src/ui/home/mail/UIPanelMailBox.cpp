/*
 * Lists the player's mails and lets them be opened, collected or cleared in bulk. The panel
 * reloads its list whenever the mail manager announces a change, so the buttons don't refresh
 * anything themselves. Each reload takes a new copy of the manager's list, and the cells refer to
 * mails by their index in that copy.
 */
#include "ui/home/mail/UIPanelMailBox.h"

#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/BQUtils.h"
#include "ui/home/ServerText.h"
#include "ui/home/mail/UIPanelMailDetail.h"

namespace threefold {

REGISTER_COMPONENT(MailCell)
REGISTER_COMPONENT(MailList)
REGISTER_COMPONENT(UIPanelMailBox)

void MailCell::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, [this] { DelClick(Index()); }});
}

void MailCell::ConfigCell(const MailData& mail) {
    mTxtTitle->SetText(TranslateServerText(mail.Title));
    mTxtTime->SetText(MailTimeText(mail));
    // The dot goes out only when the mail is both read and taken: one that is read but has IsTaken
    // false still shows it.
    mGobRD->SetActive(!mail.IsRead || !mail.IsTaken);
    mGobRead->SetActive(mail.IsRead);
    mGobUnread->SetActive(!mail.IsRead);
    mReward->GetNode()->SetActive(mail.HasReward());
    if (!mail.HasReward()) return;
    // The row previews just the first reward; the rest appear in the detail panel.
    const auto [itemID, count] = mail.RewardList.front();
    mReward->ConfigCell(itemID, count);
    mReward->SetTaken(mail.IsTaken);
}

void MailList::BeforeLoad() {
    // Count, ConfigCell and OnClickMail all index this copy, so a row keeps its mail until the
    // next load.
    mMails = MailManager::Instance().MailList();
}

void MailList::ConfigCell(MailCell& cell) {
    cell.DelClick = {this, &MailList::OnClickMail};
    cell.ConfigCell(*mMails[cell.Index()]);
}

void MailList::OnClickMail(int index) {
    // Copies the pointer instead of referring into mMails, which a reload may refill while the
    // mail is being opened.
    const MailPtr mail = mMails.at(index);
    MailManager::Instance().OpenMail(*mail);
    BQUtils::OpenPanel<UIPanelMailDetail>({.MyMail = mail});
}

void UIViewMailBox::RegistView() {
    DismissableView::RegistView();
    Bind(MailList_Main, "MailList@Main");
    Bind(Btn_TakeAll, "Btn@TakeAll");
    Bind(Btn_DeleteUseless, "Btn@DeleteUseless");
}

void UIPanelMailBox::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_TakeAll, [] { MailManager::Instance().TakeAllRewards(); });
    UIUtils::BindBtn(mUIView->Btn_DeleteUseless, [] { MailManager::Instance().DeleteUseless(); });
}

void UIPanelMailBox::OnOpen() {
    DismissablePopup::OnOpen();
    EventManager::Instance().Register(MailManager::EVENT_MAIL_CHANGED, {this, &UIPanelMailBox::Refresh});
    Refresh();
    // Set on opening only, not on each mail change.
    mUIView->MailList_Main->SetNormalizedPos({0, 1});
}

void UIPanelMailBox::OnClose() {
    EventManager::Instance().Unregister(MailManager::EVENT_MAIL_CHANGED, {this, &UIPanelMailBox::Refresh});
    DismissablePopup::OnClose();
}

void UIPanelMailBox::Refresh() {
    mUIView->MailList_Main->LoadData();
}

}  // namespace threefold
