#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "framework/services/SystemLanguage.h"

namespace threefold {

class Text;

// One language, labelled in itself.
class LangBtn : public Component {
    COMPONENT(LangBtn, Component, mTxtName, mBtn)

public:
    Delegate<void(SystemLanguage)> DelChoose;

    void SetLangType(SystemLanguage language);

private:
    void Awake() override;
    void OnClick() { DelChoose(mLangType); }

    Ref<Text> mTxtName;
    Ref<Button> mBtn;
    SystemLanguage mLangType{};
};

class UIViewLangChoose : public DismissableView {
public:
    Ref<Node> Ctn_LangBtns;

    void RegistView() override;
};

// Switches the language, and loads the home screen again in it.
class UIPanelLangChoose : public DismissablePopup<UIDataBase, UIViewLangChoose> {
public:
    void OnInit() override;

private:
    void OnChooseLang(SystemLanguage language);
};

}  // namespace threefold
