/*
 * Offers units one level above the merged ones and reports the one chosen. The offers live in
 * BattleData under the base level, not in the panel, so closing by the mask and opening again
 * shows the same ones. They are drawn only when none are kept or a re-roll forces it, and a pick
 * clears them. Each showing passes through RefreshUpgradeList, which also updates the button and
 * the log.
 */
#include "ui/battle/picks/UIPanelUnitUpgrade.h"

#include <algorithm>

#include "battle/BattleSettings.h"
#include "battle/GameUtils.h"
#include "battle/RandomDraw.h"
#include "battle/run/BattleData.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/kernel/BQGame.h"
#include "ui/battle/cells/UnitInfo.h"

namespace threefold {

namespace {

constexpr int UPGRADE_COUNT = 2;

}  // namespace

REGISTER_COMPONENT(UIPanelUnitUpgrade)

void UIViewUnitUpgrade::RegistView() {
    UIViewReroll::RegistView();
    Bind(Btn_Mask, "Btn@Mask");
    Bind(Ctn_UnitInfo, "Content/Ctn@UnitInfo");
}

void UIPanelUnitUpgrade::OnInit() {
    UnitOfferPopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Mask, {this, &UIPanelUnitUpgrade::OnClickMask});
    UIUtils::BindBtn(mUIView->Btn_Change, {this, &UIPanelUnitUpgrade::OnClickChange});
    mUpgradeUnits = CommonUtils::GetChildListFirstLayer<UnitInfo>(mUIView->Ctn_UnitInfo);
    for (const auto& card : mUpgradeUnits) card->DelClick = {this, &UIPanelUnitUpgrade::OnClickUnit};
    // Groups the whole table once by level; a base level of 1 later draws from entry 2.
    for (const DataUnitCard& row : TableUnitCard::Instance()) mLevelUnitDic[row.Level].push_back(row.UnitID);
}

void UIPanelUnitUpgrade::OnOpen() {
    UnitOfferPopup::OnOpen();
    // Waits for the end of the frame, as the cards need the canvas's sorting order.
    AtEndOfFrame([this] { RefreshUpgradeList(false); });
}

void UIPanelUnitUpgrade::RefreshUpgradeList(bool force) {
    mUIView->RefreshChance(SDKRVPos::RV_UpgradeChange);
    // At the highest level there is nothing to upgrade to, so no draw is made.
    const bool hasNextLevel = mUIData.BaseLevel < BQGame::GetSettings<BattleSettings>().MaxUnitLevel;
    // Without `force`, kept offers are shown again, so reopening the popup is no free re-roll.
    if (hasNextLevel && (force || Offers().empty()))
        BattleData::Instance().KeepMergeOffers(mUIData.BaseLevel,
                                               RandomDraw(mLevelUnitDic[mUIData.BaseLevel + 1], UPGRADE_COUNT));
    // Read after a possible draw, so that the cards and the log get the new offers.
    const std::vector<int> offers = Offers();

    ShowOffers(*mUIView->Ctn_UnitInfo, offers, Swap::Flip, {this, [this](int slot, int unitID) {
                                                                UnitInfo& card = *mUpgradeUnits[slot];
                                                                card.ShowUnit(UICanvas()->SortingOrder(), unitID,
                                                                              BattleCamp::Player,
                                                                              GameUtils::GetDisplayAttr(unitID), true);
                                                                card.ShowOp(UnitOpType::Choose, 0);
                                                                // Runs after the card has its new text, which can
                                                                // change its natural height.
                                                                MatchHeights();
                                                            }});
    LogUnitInfo(mIsFirst ? SDKEventName::Unit_UpgradeShow : SDKEventName::Unit_UpgradeChange, offers);
    mIsFirst = false;
}

// A card that is still to flip keeps its height meanwhile, so the cards are matched again after each.
void UIPanelUnitUpgrade::MatchHeights() {
    float tallest = 0;
    // Two passes, as the tallest must be known before any height is set: natural heights of 300
    // and 340 make both cards 340.
    for (const auto& card : mUpgradeUnits) tallest = std::max(tallest, card->NaturalHeight());
    for (const auto& card : mUpgradeUnits) card->SetHeight(tallest);
}

const std::vector<int>& UIPanelUnitUpgrade::Offers() const {
    return BattleData::Instance().MergeOffers(mUIData.BaseLevel);
}

void UIPanelUnitUpgrade::OnClickChange() {
    // `force` replaces the kept offers, which would otherwise be shown again.
    RerollForChance(SDKRVPos::RV_UpgradeChange, {this, [this] { RefreshUpgradeList(true); }});
}

void UIPanelUnitUpgrade::OnClickUnit(int unitID) {
    if (!ClaimPick()) return;
    // Without this, the next merge from the same level would find the old offers and show them
    // instead of drawing.
    BattleData::Instance().ClearMergeOffers();
    DelChoose(unitID);
    PopOut();
}

void UIPanelUnitUpgrade::OnClickMask() {
    // A press on the mask during the flip is ignored; otherwise the popup closes with no pick and
    // the offers stay kept.
    if (!mIsChanging) Dismiss();
}

}  // namespace threefold
