#include "ui/battle/screen/UIPanelHints.h"

#include "battle/run/BattleData.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/ShowOnly.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelHints)

void UIViewHints::RegistView() {
    Bind(Ctn_Hints, "Ctn@Hints");
}

void UIPanelHints::OnInit() {
    UIPanelBase::OnInit();
    mHintGobs = mUIView->Ctn_Hints->Children();
}

void UIPanelHints::ShowHints(int hintIndex) {
    mCurShowedHintIdx = hintIndex;
    ShowOnly(mHintGobs, hintIndex);
}

void UIPanelHints::HideHints(int hintIndex) {
    if (hintIndex >= 0) {
        if (hintIndex != mCurShowedHintIdx) return;
        // The tap that hides it is only the way to the merge that it asks for, which finishes it.
        if (hintIndex != BattleHint::TAP_UNIT) BattleData::Instance().FinishHint(hintIndex);
        if (hintIndex == BattleHint::PLACE_MERGED_UNIT) return ShowHints(BattleHint::START);
    }
    mCurShowedHintIdx = -1;
    Close();
}

}  // namespace threefold
