#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class CanvasGroup;
class Text;

struct UIDataWaiting {
    std::string TipText{};
    float ShowDelay = 0;
};

class UIViewWaiting : public UIViewBase {
public:
    Ref<CanvasGroup> Cvg_Main;
    Ref<Node> Tsf_Loading;
    Ref<Text> Txt_Tip;

    void RegistView() override;
};

// The busy indicator. It swallows input from the start, but a quick answer closes it before it is ever seen.
class UIPanelWaiting : public UIPanelBase<UIDataWaiting, UIViewWaiting> {
public:
    void OnOpen() override;
    void OnClose() override;

private:
    void Update() override;
    void DelayShow();

    float mRotateSpeed = 360;
};

}  // namespace threefold
