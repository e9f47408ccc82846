#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class BlessList;
class Button;

class UIViewBlessBrowser : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;
    Ref<BlessList> BlessList_Main;

    void RegistView() override;
};

// Describes the blessings that the run holds.
class UIPanelBlessBrowser : public UIPanelPop<UIDataBase, UIViewBlessBrowser> {
public:
    void OnInit() override;
    void OnOpen() override;
};

}  // namespace threefold
