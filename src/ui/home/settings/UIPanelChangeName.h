#pragma once

#include <string>

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class InputField;

class UIViewChangeName : public DismissableView {
public:
    Ref<InputField> Ipt_Name;
    Ref<Button> Btn_Sure;

    void RegistView() override;
};

// The nickname editor. A name passes the word check before it goes to the server.
class UIPanelChangeName : public DismissablePopup<UIDataBase, UIViewChangeName> {
public:
    // In UTF-16 units.
    static constexpr int MAX_NAME_LENGTH = 16;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnClickSure();
    void OnChecked(const std::string& name, bool isClean);
};

}  // namespace threefold
