#pragma once

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class InputField;

class UIViewGiftCode : public DismissableView {
public:
    Ref<InputField> Ipt_Code;
    Ref<Button> Btn_Sure;

    void RegistView() override;
};

// Redeems a gift code with the server.
class UIPanelGiftCode : public DismissablePopup<UIDataBase, UIViewGiftCode> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void Redeem();
};

}  // namespace threefold
