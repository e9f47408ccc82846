#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class CanvasGroup;
class Text;

struct UIDataTips {};

class UIViewTips : public UIViewBase {
public:
    Ref<CanvasGroup> Cvg_Bg;
    Ref<Text> Txt_Tip;

    void RegistView() override;
};

// The toast: a short message that rises, stays for a second and sinks away. Opening it again starts it over.
class UIPanelTips : public UIPanelBase<UIDataTips, UIViewTips> {
public:
    void ShowTips(const std::string& tipStr);

    void OnInit() override;
    void OnOpen() override;

private:
    Ref<Node> mRctBg;
};

}  // namespace threefold
