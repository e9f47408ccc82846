/*
 * Shows the run's blessings in a popup. The list is loaded on each opening, so it follows what is
 * held by then.
 */
#include "ui/battle/blessings/UIPanelBlessBrowser.h"

#include "engine/scene/ComponentClass.h"
#include "ui/battle/blessings/BlessCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelBlessBrowser)

void UIViewBlessBrowser::RegistView() {
    DismissableView::RegistView();
    Bind(BlessList_Main, "Content/Bg/BlessList@Main");
}

void UIPanelBlessBrowser::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->BlessList_Main->LoadData();
}

}  // namespace threefold
