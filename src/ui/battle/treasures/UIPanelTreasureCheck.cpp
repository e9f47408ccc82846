/*
 * Shows two treasure views side by side, one filled from the data the popup was opened with and
 * one from the player's own records. Both use the same slot and row widgets, collected when a view
 * awakes, and are filled anew on each opening.
 */
#include "ui/battle/treasures/UIPanelTreasureCheck.h"

#include "battle/bonus/AttrBonus.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "ui/battle/cells/AttrCells.h"
#include "ui/battle/treasures/TreasureSlot.h"
#include "ui/battle/treasures/TreasureTotals.h"

namespace threefold {

REGISTER_COMPONENT(TreasureView)
REGISTER_COMPONENT(UIPanelTreasureCheck)

void TreasureView::Awake() {
    mSlots = CommonUtils::GetChildListFirstLayer<TreasureSlot>(mCtnSlots);
    mTotalAttrs = CommonUtils::GetChildList<UnitBaseAttr>(mCtnAttrs);
}

void TreasureView::RefreshEnemy(const UIDataTreasureCheck& enemy) {
    // Walks the slots, not the ids, so slots without an entry are emptied: with five slots and
    // three ids, slots 3 and 4 get treasure 0 with star 0.
    for (int i = 0; i < std::ssize(mSlots); ++i)
        mSlots[i]->ConfigSlot(i, EntryOrZero(enemy.EnemyTreasureIDs, i), EntryOrZero(enemy.EnemyTreasureStars, i),
                              TreasureOpType::None);
    for (std::size_t i = 0; i < mTotalAttrs.size(); ++i) {
        const bool isShown = i < enemy.EnemyAttrIDs.size();
        const int ratio = EntryOrZero(enemy.EnemyAttrRatios, i);
        // Rows past the opponent's last attribute are hidden.
        mTotalAttrs[i]->GetNode()->SetActive(isShown);
        if (isShown && ratio != 0) mTotalAttrs[i]->SetAttr(enemy.EnemyAttrIDs[i], -1, ratio);
    }
}

// The totals cover all owned treasures, while the slots show just the current scheme.
void TreasureView::RefreshPlayer() {
    TreasureSlot::ShowScheme(mSlots, TreasureOpType::Check);
    TreasureTotals().Show(mTotalAttrs);
}

void UIViewTreasureCheck::RegistView() {
    DismissableView::RegistView();
    Bind(TreasureView_Enemy, "Content/Bg/TreasureView@Enemy");
    Bind(TreasureView_Player, "Content/Bg/TreasureView@Player");
}

void UIPanelTreasureCheck::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->TreasureView_Enemy->RefreshEnemy(mUIData);
    mUIView->TreasureView_Player->RefreshPlayer();
}

}  // namespace threefold
