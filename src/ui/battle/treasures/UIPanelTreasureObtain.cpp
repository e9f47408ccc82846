/*
 * Shows the treasures just drawn, one cell per entry of the reward list, and opens a treasure's
 * details when its cell is tapped. The general course of the popup lies in ObtainPopup; the
 * methods here fill the cells and reload the treasure page.
 */
#include "ui/battle/treasures/UIPanelTreasureObtain.h"

#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "ui/battle/summon/UIChest.h"
#include "ui/battle/treasures/TreasureCells.h"
#include "ui/battle/treasures/UIPanelTreasure.h"
#include "ui/battle/treasures/UIPanelTreasureDetail.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelTreasureObtain)

void UIViewTreasureObtain::RegistView() {
    UIViewObtain::RegistView();
    Bind(UIChest_Treasure, "UIChest@Treasure");
}

void UIPanelTreasureObtain::OnInit() {
    ObtainPopup::OnInit();
    mTreasures = CommonUtils::GetChildListFirstLayer<TreasureCell>(mUIView->Ctn_Treasure);
    for (int i = 0; i < std::ssize(mTreasures); ++i) {
        mTreasures[i]->SetIndex(i);
        mTreasures[i]->DelClick = {this, &UIPanelTreasureObtain::OnClickTreasure};
    }
}

// Each cell stands for a single copy, so a treasure drawn twice fills two cells. The star comes
// from the player's record, which has to exist by now. An id missing from the table leaves its
// cell untouched.
void UIPanelTreasureObtain::FillResult(int index) {
    const int id = mUIData.RewardList[index];
    if (const DataTreasure* treasure = TableTreasure::Instance().GetData(id))
        mTreasures[index]->ConfigCell(*treasure, 1, PlayerData::Instance().GetTreasureInfo(id)->Star);
}

void UIPanelTreasureObtain::ReloadPage() {
    BQUtils::GetPanel<UIPanelMain>()->GetSubPanel<UIPanelTreasure>()->LoadData();
}

void UIPanelTreasureObtain::OnClickTreasure(int treasureID) {
    // With None the details describe one copy and offer no equip or unload button.
    BQUtils::OpenPanel<UIPanelTreasureDetail>({.TreasureID = treasureID, .OpType = TreasureOpType::None});
}

}  // namespace threefold
