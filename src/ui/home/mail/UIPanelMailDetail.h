#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "net/features/MailManager.h"

namespace threefold {

class RewardList;
class Text;

// When the mail was sent, in local time.
std::string MailTimeText(const MailData& mail);

struct UIDataMailDetail {
    MailPtr MyMail{};
};

class UIViewMailDetail : public DismissableView {
public:
    Ref<Node> Rct_Bg, Gob_Reward, Gob_Taken;
    Ref<Text> Txt_Title, Txt_Time, Txt_Content;
    Ref<RewardList> RewardList_Main;
    Ref<Button> Btn_Take;

    void RegistView() override;
};

// One mail with its attachments.
class UIPanelMailDetail : public DismissablePopup<UIDataMailDetail, UIViewMailDetail> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickTake();
    void RefreshReward();
};

}  // namespace threefold
