#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "framework/widgets/ListView.h"
#include "net/features/MailManager.h"

namespace threefold {

class RewardCell;
class Text;

// One row of the mailbox.
class MailCell : public ListCell {
    COMPONENT(MailCell, Component, mBtnClick, mTxtTitle, mTxtTime, mGobRD, mGobRead, mGobUnread, mReward)

public:
    Delegate<void(int)> DelClick;

    void ConfigCell(const MailData& mail);

private:
    void Awake() override;

    Ref<Button> mBtnClick;
    Ref<Text> mTxtTitle, mTxtTime;
    Ref<Node> mGobRD, mGobRead, mGobUnread;
    Ref<RewardCell> mReward;
};

// The mail manager's mails, in its order.
class MailList : public ListView<MailCell> {
    COMPONENT(MailList, IListView)

public:
    int Count() const override { return static_cast<int>(mMails.size()); }
    void OnClickMail(int index);

private:
    void BeforeLoad() override;
    void ConfigCell(MailCell& cell) override;

    std::vector<MailPtr> mMails;
};

class UIViewMailBox : public DismissableView {
public:
    Ref<MailList> MailList_Main;
    Ref<Button> Btn_TakeAll, Btn_DeleteUseless;

    void RegistView() override;
};

// The player's mail, with buttons to take every reward and to clear out what is finished.
class UIPanelMailBox : public DismissablePopup<UIDataBase, UIViewMailBox> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Refresh();
};

}  // namespace threefold
