/*
 * Binds the click to ExecuteFunc once, runs OnShow and then Refresh at each enabling, and can
 * refresh again when a popup closes.
 */
#include "ui/home/main/FuncBtnBase.h"

#include "engine/canvas/Button.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

void FuncBtnBase::Awake() {
    UIUtils::BindBtn(mBtn, {this, &FuncBtnBase::ExecuteFunc});
}

void FuncBtnBase::OnEnable() {
    OnShow();
    Refresh();
}

void FuncBtnBase::RefreshOnClose(IUILogic* popup) {
    if (popup) popup->DelClose += {this, &FuncBtnBase::Refresh};
}

}  // namespace threefold
