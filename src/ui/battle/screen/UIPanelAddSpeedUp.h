#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class Text;

class UIViewAddSpeedUp : public UIViewBase {
public:
    Ref<Button> Btn_Mask, Btn_Close, Btn_ADGet;
    Ref<Text> Txt_Desc;

    void RegistView() override;
};

// Offers more uses of the speed-up for a video.
class UIPanelAddSpeedUp : public UIPanelPop<UIDataBase, UIViewAddSpeedUp> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickADGet();
    void OnGranted(int uses);
};

}  // namespace threefold
