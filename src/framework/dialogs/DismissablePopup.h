#pragma once

#include "engine/canvas/Button.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/UIPanelPop.h"

namespace threefold {

// The view of a DismissablePopup. An override of RegistView calls this one.
class DismissableView : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;

    void RegistView() override {
        Bind(Btn_BGMask, "Btn@BGMask");
        Bind(Btn_Close, "Btn@Close");
    }
};

// A popup that its close button, or a tap beside it, sends away.
template <class TData, std::derived_from<DismissableView> TView>
class DismissablePopup : public UIPanelPop<TData, TView> {
public:
    void OnInit() override {
        UIPopLogic::OnInit();
        UIUtils::BindBtn(this->mUIView->Btn_BGMask, {this, &UIPopLogic::Dismiss});
        UIUtils::BindBtn(this->mUIView->Btn_Close, {this, &UIPopLogic::PopOut});
    }
};

}  // namespace threefold
