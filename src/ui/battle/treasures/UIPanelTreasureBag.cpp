/*
 * Shows a treasure list in a popup, hands the tapped treasure's id to whoever opened it, and
 * closes.
 */
#include "ui/battle/treasures/UIPanelTreasureBag.h"

#include "engine/scene/ComponentClass.h"
#include "ui/battle/treasures/TreasureCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelTreasureBag)

void UIViewTreasureBag::RegistView() {
    DismissableView::RegistView();
    Bind(TreasureList_Main, "Content/Bg/TreasureList@Main");
}

void UIPanelTreasureBag::OnInit() {
    DismissablePopup::OnInit();
    mUIView->TreasureList_Main->DelChoose = {this, &UIPanelTreasureBag::OnChoose};
}

void UIPanelTreasureBag::OnOpen() {
    DismissablePopup::OnOpen();
    // Set before LoadData, so that the filter already applies to this load.
    mUIView->TreasureList_Main->FilterLocked = true;
    mUIView->TreasureList_Main->LoadData();
}

void UIPanelTreasureBag::OnChoose(int treasureID) {
    // The opener hears of the choice before the popup starts to close.
    DelChoose(treasureID);
    PopOut();
}

}  // namespace threefold
