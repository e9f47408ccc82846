#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class BlessItem;
class Button;

struct UIDataBlessDetail {
    int BlessID = 0;
    int Count = 0;
};

class UIViewBlessDetail : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_OK;
    Ref<BlessItem> BlessItem_Bless;

    void RegistView() override;
};

// Describes one blessing and the next step of its family.
class UIPanelBlessDetail : public UIPanelPop<UIDataBlessDetail, UIViewBlessDetail> {
public:
    void OnInit() override;
    void OnOpen() override;
};

}  // namespace threefold
