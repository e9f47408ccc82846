/*
 * Grants a list of rewards and shows them in a window sized to fit. The granting happens on
 * opening, not on OK, so the player has the rewards however the panel is closed. OK only adds the
 * flight of the diamonds, whose sum Grant leaves in mDiamond.
 */
#include "framework/dialogs/UIPanelReward.h"

#include <map>

#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/widgets/ResBar.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelReward)

namespace {

constexpr int CELL_SIZE = 140, COLUMNS = 5, VISIBLE_ROWS = 2;
constexpr float HIGHLIGHT_TIME = 1.6f;

}  // namespace

void UIViewReward::RegistView() {
    Bind(Rct_Bg, "Content/Rct@Bg");
    Bind(RewardList_Main, "Content/Rct@Bg/RewardList@Main");
    Bind(Btn_OK, "Content/Rct@Bg/Btn@OK");
}

// Only an animation: the balance is changed by the callers' side beforehand, so returning early
// loses no diamonds.
void UIPanelReward::FlyDiamonds(int count) {
    // A purchase can be delivered before the home screen has been made.
    const auto home = BQUtils::GetPanel<UIPanelMain>();
    if (!home) return;
    UIUtils::HighlightedUI(home->SettingPart(), HIGHLIGHT_TIME);
    home->DiamondBar()->FlyResUI({}, count);
}

void UIPanelReward::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_OK, {this, &UIPanelReward::OnClickOK});
    mRctList = mUIView->RewardList_Main->GetNode();
}

void UIPanelReward::OnOpen() {
    UIPanelPop::OnOpen();
    RewardList& list = *mUIView->RewardList_Main;
    list.LoadRewards(mUIData.RewardList, false);
    // Scrolling starts with the eleventh reward, as five columns by two rows hold ten.
    list.SetScrollEnabled(list.Count() > COLUMNS * VISIBLE_ROWS);
    FitWindow(list.Count());
    list.SetNormalizedPos({0, 1});
    Grant();
}

void UIPanelReward::FitWindow(int count) {
    // Three rewards give 3 columns and 1 row, so cells of 420 by 140, a background of 520 by 460
    // and a list of 440 by 160. Twelve give 5 columns and 2 rows, so 700 by 280 and a background
    // of 800 by 600. An empty list is sized as one cell.
    const int columns = std::clamp(count, 1, COLUMNS), rows = count > COLUMNS ? VISIBLE_ROWS : 1;
    const Vec2 cells(columns * CELL_SIZE, rows * CELL_SIZE);
    mUIView->Rct_Bg->SetSize({std::max(cells.x + 100, 380.0f), cells.y + 320});
    mRctList->SetSize(cells + 20.0f);
}

// Treasures and hero fragments are added entry by entry, as their ids matter. Other items are
// summed by type first, so entries of 30 and 20 diamonds become one change of 50.
void UIPanelReward::Grant() {
    PlayerData& player = PlayerData::Instance();
    std::map<ItemType, int> sums;
    for (const auto& [itemID, count] : mUIData.RewardList) {
        const ItemType type = ItemTypeOf(itemID);
        if (type == ItemType::Treasure)
            player.AddTreasure(itemID, count);
        else if (type == ItemType::HeroFragment)
            player.AddHeroFragment(itemID, count);
        else
            sums[type] = SaturatingAdd(sums[type], count);
    }
    mDiamond = sums[ItemType::Diamond];
    if (mDiamond > 0) player.SetDiamond(SaturatingAdd(player.Diamond(), mDiamond));
    // A type that is not in the list reads as 0 from the map, which leaves its count as it was.
    player.SetChangeUnitChance(SaturatingAdd(player.ChangeUnitChance(), sums[ItemType::UnitRefresh]));
    player.SetSpeedUpCount(SaturatingAdd(player.SpeedUpCount(), sums[ItemType::SpeedUp]));
    player.SetEndlessTicketCount(SaturatingAdd(player.EndlessTicketCount(), sums[ItemType::EndlessTicket]));
    player.SetRecastStoneCount(SaturatingAdd(player.RecastStoneCount(), sums[ItemType::RecastStone]));
    player.SetRecastLockCount(SaturatingAdd(player.RecastLockCount(), sums[ItemType::RecastLock]));
    // Sent after all changes, so listeners see the final state.
    EventManager::Instance().Send(PlayerData::EVT_TREASURE_CHANGE);
    EventManager::Instance().Send(PlayerData::EVT_HERO_FRAGMENT_CHANGE);
}

void UIPanelReward::OnClickOK() {
    if (mDiamond > 0) FlyDiamonds(mDiamond);
    PopOut();
}

}  // namespace threefold
