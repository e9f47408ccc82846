/*
 * Sends the typed code to the server, from the button or from submitting the field, and shows the
 * items granted in return.
 */
#include "ui/home/mail/UIPanelGiftCode.h"

#include "engine/canvas/InputField.h"
#include "engine/scene/ComponentClass.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelGiftCode)

void UIViewGiftCode::RegistView() {
    DismissableView::RegistView();
    Bind(Ipt_Code, "Ipt@Code");
    Bind(Btn_Sure, "Btn@Sure");
}

void UIPanelGiftCode::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Sure, {this, &UIPanelGiftCode::Redeem});
    mUIView->Ipt_Code->Submitted += {this, &UIPanelGiftCode::Redeem};
}

void UIPanelGiftCode::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->Ipt_Code->SetText("");
}

void UIPanelGiftCode::Redeem() {
    const std::string code = mUIView->Ipt_Code->GetText();
    // An empty field only brings up a tip, and no request is sent.
    if (code.empty()) return UIUtils::ShowLangTips("Settings_PleaseEnter");
    // The field is cleared in the reply, not on sending, so the code stays visible while the
    // request runs.
    const auto onGranted = [this](const ItemPairs& items) {
        UIUtils::GetReward(items);
        mUIView->Ipt_Code->SetText("");
    };
    ProtocolUtils::GetGift(code, {this, onGranted});
}

}  // namespace threefold
