#include "ui/battle/screen/UIPanelHints.h"

#include "battle/run/BattleData.h"
#include "engine/scene/ComponentClass.h"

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
    for (int i = 0; i < std::ssize(mHintGobs); ++i) mHintGobs[i]->SetActive(i == hintIndex);
}

void UIPanelHints::HideHints(int hintIndex) {
    if (hintIndex >= 0) {
        if (hintIndex != mCurShowedHintIdx) return;
        BattleData::Instance().FinishHint(hintIndex);
        if (hintIndex == BattleHint::PLACE_MERGED_UNIT) return ShowHints(BattleHint::START);
    }
    mCurShowedHintIdx = -1;
    Close();
}

}  // namespace threefold
