#pragma once

#include <string>

#include "framework/services/PopMotion.h"

namespace threefold {

class Button;
class Text;

// The launcher's own message box. Opening it again replaces what it shows, callbacks included.
class PopInfo : public Component {
    COMPONENT(PopInfo, Component, mRctBg, mWithFade, mTxtTitle, mTxtContent, mBtnYes, mBtnNo, mTxtYes, mTxtNo)

public:
    // One of them runs once the box has closed.
    Action DelOK;
    Action DelNo;

    // The texts are shown as they stand. The button type is the number of buttons: none, yes, or yes and no.
    void OnOpen(const std::string& title, const std::string& content, int btnType, const std::string& yesText,
                const std::string& noText);

protected:
    void Awake() override;

private:
    void OnClickYes() { PopOut(true); }
    void OnClickNo() { PopOut(false); }
    void PopOut(bool yes);
    void Close();

    Ref<Node> mRctBg;
    bool mWithFade = true;
    Ref<Text> mTxtTitle, mTxtContent;
    Ref<Button> mBtnYes, mBtnNo;
    Ref<Text> mTxtYes, mTxtNo;
    PopMotion mMotion;
    bool mYes = false;
};

}  // namespace threefold
