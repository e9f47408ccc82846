/*
 * Asks a question with up to two buttons and runs one callback when it closes. Opening resets the
 * panel, after which the caller sets callbacks and content. A tap records the answer and pops the
 * panel, and OnClose picks the callback from it.
 */
#include "framework/dialogs/UIPanelConfirm.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelConfirm)

void UIViewConfirm::RegistView() {
    Bind(Txt_Title, "Txt@Title");
    Bind(Txt_Content, "Txt@Content");
    Bind(Btn_No, "Btn@No");
    Bind(Txt_No, "Btn@No/Txt@No");
    Bind(Btn_Yes, "Btn@Yes");
    Bind(Txt_Yes, "Btn@Yes/Txt@Yes");
}

void UIPanelConfirm::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Yes, {this, &UIPanelConfirm::OnClickYes});
    UIUtils::BindBtn(mUIView->Btn_No, {this, &UIPanelConfirm::OnClickNo});
}

void UIPanelConfirm::OnOpen() {
    UIPanelPop::OnOpen();
    DelOK = DelNo = nullptr;
    Topic.clear();
    // No is the default, so closing by any way other than the yes button runs DelNo.
    mYes = false;
}

void UIPanelConfirm::OnClose() {
    // Taken first, so that a second close runs nothing and a callback may ask the next question.
    const Action answer = mYes ? DelOK : DelNo;
    DelOK = DelNo = nullptr;
    Topic.clear();
    UIPanelPop::OnClose();
    // Runs last, so that callbacks and a topic set by a new question are not cleared by this
    // close.
    answer();
}

void UIPanelConfirm::SetContent(const std::string& title, const std::string& content, int btnType,
                                const std::string& yesTxt, const std::string& noTxt) {
    LanguageExtension::SetText(mUIView->Txt_Title, title);
    LanguageExtension::SetText(mUIView->Txt_Content, content);
    // A `btnType` of 1 shows yes alone, 2 shows both buttons, and 0 shows none.
    mUIView->Btn_Yes->GetNode()->SetActive(btnType > 0);
    mUIView->Btn_No->GetNode()->SetActive(btnType > 1);
    LanguageExtension::SetText(mUIView->Txt_Yes, yesTxt.empty() ? BQUtils::GetLangTxt("Common_Sure") : yesTxt);
    LanguageExtension::SetText(mUIView->Txt_No, noTxt.empty() ? BQUtils::GetLangTxt("Common_Cancel") : noTxt);
}

void UIPanelConfirm::Answer(bool yes) {
    // Must be set before PopOut, since OnClose reads it.
    mYes = yes;
    PopOut();
}

}  // namespace threefold
