/*
 * Shows one live unit in a hand card and turns presses on the card into pick-up, put-down and tap.
 * Init must run before LocateUnit, which derives the unit's sort order from the canvas that Init
 * stores. While the card holds a unit, a press reports a pick-up and a release a put-down, and a
 * press that was short enough also opens the detail panel, from which the unit can be merged.
 */
#include "ui/battle/hand/UnitCard.h"

#include "battle/GameUtils.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/Const.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/details/UIPanelUnitDetail.h"

namespace threefold {
namespace {

constexpr float UNIT_SCALE = 30;
constexpr int UNIT_ORDER = 1, INFO_ORDER = 2;  // Above the screen's canvas.

}  // namespace

REGISTER_COMPONENT(UnitCard)

void UnitCard::Init(Canvas* parentCanvas) {
    mParentCvs = parentCanvas;
    mCvsInfo->SetSortingOrder(parentCanvas->SortingOrder() + INFO_ORDER);
}

BattleUnit* UnitCard::MyUnit() const {
    return mMyUnit;
}

// Also the way back after a drag: the holder has changed the unit's parent, scale and sort order,
// and all of them are set again here.
void UnitCard::LocateUnit(BattleUnit* unit) {
    mMyUnit = unit;
    unit->SetParent(mCtnUnit);
    unit->MyRct()->SetAnchoredPosition({});
    unit->SetLayer(INTERFACE_LAYER);
    unit->SetScale(UNIT_SCALE);
    unit->SetSortOrder(mParentCvs->SortingOrder() + UNIT_ORDER, 1);
    unit->ShowBars(false);
    unit->Coord = OFF_GRID;
    mTxtLevel->SetText(Format("Lv.{0}", unit->Level()));
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(unit->Level()));
}

void UnitCard::ClearUnit() {
    mMyUnit = nullptr;
}

void UnitCard::ClickCard() {
    // A unit of another camp, or one that has no upgrade, opens the same panel without the merge
    // option.
    const bool canMerge = mMyUnit->Camp == BattleCamp::Player && GameUtils::IsUpgradable(mMyUnit->UnitID);
    const auto detail = BQUtils::OpenPanel<UIPanelUnitDetail>(
        {.DisplayUnit = mMyUnit, .OpType = canMerge ? UnitOpType::Upgrade : UnitOpType::None, .ShowAttrDetail = true});
    // The card's own unit counts as one of the copies, so only the others are consumed.
    detail->DelChoose = {this, [this](int upgradeID) { UpgradeUnit(upgradeID, COPIES_PER_MERGE - 1); }};
    UIUtils::HideHints(BattleHint::TAP_UNIT);
}

void UnitCard::UpgradeUnit(int upgradeID, int consumeCount) {
    // The result comes back through LocateUnit, so the unit, the level text and the background
    // change together.
    PlayerArmyManager::Instance().Merge(mMyUnit, upgradeID, consumeCount, {this, &UnitCard::LocateUnit});
}

void UnitCard::OnPointerDown(const PointerEvent&) {
    if (!mMyUnit) return;
    mPressStartTime = Time::Unscaled();
    DelPickUp(this);
}

void UnitCard::OnPointerUp(const PointerEvent&) {
    if (mMyUnit) DelPutDown(this);
}

void UnitCard::OnPointerClick(const PointerEvent&) {
    // A press held for TAP_SECONDS or longer counts as a drag and opens nothing.
    if (mMyUnit && Time::Unscaled() - mPressStartTime < TAP_SECONDS) ClickCard();
}

}  // namespace threefold
