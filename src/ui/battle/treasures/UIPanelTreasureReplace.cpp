/*
 * Lets the player pick the slot to give up: the slots are collected and wired at init and redrawn
 * at each opening, and a click hands its slot index to DelChoose before the popup closes.
 */
#include "ui/battle/treasures/UIPanelTreasureReplace.h"

#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "ui/battle/treasures/TreasureSlot.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelTreasureReplace)

void UIViewTreasureReplace::RegistView() {
    DismissableView::RegistView();
    Bind(Ctn_Slots, "Content/Bg/Ctn@Slots");
}

void UIPanelTreasureReplace::OnInit() {
    DismissablePopup::OnInit();
    mSlots = CommonUtils::GetChildListFirstLayer<TreasureSlot>(mUIView->Ctn_Slots);
    for (const auto& slot : mSlots) {
        slot->IsReplace = true;
        slot->DelReplace = {this, &UIPanelTreasureReplace::OnClickReplace};
    }
}

void UIPanelTreasureReplace::OnOpen() {
    DismissablePopup::OnOpen();
    // Drawn here rather than in OnInit, because the slots' contents may change between openings.
    TreasureSlot::ShowScheme(mSlots, TreasureOpType::Unload);
}

void UIPanelTreasureReplace::OnClickReplace(int slotIndex) {
    DelChoose(slotIndex);
    PopOut();
}

}  // namespace threefold
