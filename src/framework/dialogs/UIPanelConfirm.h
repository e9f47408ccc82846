#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class Text;

struct UIDataConfirm {};

class UIViewConfirm : public UIViewBase {
public:
    Ref<Text> Txt_Title, Txt_Content;
    Ref<Button> Btn_No, Btn_Yes;
    Ref<Text> Txt_No, Txt_Yes;

    void RegistView() override;
};

// A question or a notice. UIUtils::ShowConfirm is the way to it.
class UIPanelConfirm : public UIPanelPop<UIDataConfirm, UIViewConfirm> {
public:
    // Opening clears these. Closing runs DelOK after the yes button, and DelNo in every other case.
    Action DelOK, DelNo;
    // What the question is about, so that whoever asked it can tell whether it is still the one on screen. Opening
    // clears it.
    std::string Topic;

    // `btnType` is the number of buttons. Empty captions read OK and Cancel.
    void SetContent(const std::string& title, const std::string& content, int btnType, const std::string& yesTxt,
                    const std::string& noTxt);

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnClickYes() { Answer(true); }
    void OnClickNo() { Answer(false); }
    void Answer(bool yes);

    bool mYes = false;
};

}  // namespace threefold
