/*
 * Links one square of the board to the unit on it, shows the square's floor and turns pointer
 * events into drag callbacks or a tap. Init must run before the floor methods, since they pick
 * among the children it collects. A short press opens the unit's details, from which a merge ends
 * in LocateUnit on this same cell; drags are reported only from placable cells.
 */
#include "battle/field/MapCell.h"

#include "battle/GameUtils.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/UIManager.h"
#include "ui/battle/details/UIPanelUnitDetail.h"

namespace threefold {
namespace {

constexpr int AVATAR_ORDER = 5;
constexpr int DISPLAY_ORDER_ABOVE_AVATAR = 30;
constexpr Color OPPONENT_HIGHLIGHT{0.8f, 0.8f, 0.8f, 0.6f};

}  // namespace

REGISTER_COMPONENT(MapCell)

void MapCell::Init() {
    // Only now: later the cell's unit is one of its children too.
    mGobStates = GetNode()->Children();
}

BattleUnit* MapCell::MyUnit() const {
    return mMyUnit;
}

Vec2 MapCell::Pos() const {
    return GetNode()->Position();
}

void MapCell::SetPlacable(bool isPlacable) {
    mIsPlacable = isPlacable;
    const Ref<Node>& highlight = mGobStates.at(static_cast<std::size_t>(MapFloorState::HighLighted));
    highlight->GetComponent<SpriteRenderer>()->SetColor(isPlacable ? Color::White() : OPPONENT_HIGHLIGHT);
}

void MapCell::SetFloorState(MapFloorState state) {
    for (std::size_t i = 0; i < mGobStates.size(); ++i) mGobStates[i]->SetActive(i == static_cast<std::size_t>(state));
}

void MapCell::DisplayNormalFloor() {
    SetFloorState(mIsPlacable ? MapFloorState::Normal : MapFloorState::None);
}

void MapCell::LocateUnit(BattleUnit* unit) {
    SetUnit(unit);
    unit->MyRct()->SetLocalPosition({});
    unit->SetLayer(WORLD_LAYER);
    unit->SetSortOrder(AVATAR_ORDER, DISPLAY_ORDER_ABOVE_AVATAR);
    unit->ShowBars(true);
}

void MapCell::SetUnit(BattleUnit* unit) {
    // The cell that the unit came from is not told, so the caller has to clear it there.
    mMyUnit = unit;
    unit->SetParent(GetNode());
    unit->Coord = Coord;
}

void MapCell::ClearUnit() {
    mMyUnit = nullptr;
}

void MapCell::UpgradeUnit(int upgradeID, int consumeCount) {
    PlayerArmyManager::Instance().Merge(mMyUnit, upgradeID, consumeCount, {this, &MapCell::LocateUnit});
}

void MapCell::ClickCell() {
    if (!mMyUnit) return;
    const bool canMerge = mMyUnit->Camp == BattleCamp::Player && GameUtils::IsUpgradable(mMyUnit->UnitID);
    UIDataUnitDetail data;
    data.DisplayUnit = mMyUnit;
    data.OpType = canMerge ? UnitOpType::Upgrade : UnitOpType::None;
    data.ShowAttrDetail = true;
    if (const auto panel = UIManager::Instance().OpenPanel<UIPanelUnitDetail>(data)) {
        // The unit on the cell is itself one of the copies, so with 3 per merge it takes 2 more.
        panel->DelChoose = {this, [this](int upgradeID) { UpgradeUnit(upgradeID, COPIES_PER_MERGE - 1); }};
    }
    UIUtils::HideHints(BattleHint::TAP_UNIT);
}

void MapCell::OnPointerDown(const PointerEvent&) {
    if (!mMyUnit || UIUtils::IsTouchUI()) return;
    // Noted for opponents too, so that a tap on them opens their details.
    mPressStartTime = Time::Unscaled();
    if (mIsPlacable) DelPickUpCell(this);
}

void MapCell::OnPointerUp(const PointerEvent&) {
    // No check for the UI here: a drag that ends over it must still be put down.
    if (mIsPlacable && mMyUnit) DelPutDownCell(this);
}

void MapCell::OnPointerEnter(const PointerEvent&) {
    if (mIsPlacable && !UIUtils::IsTouchUI()) DelReachCell(this);
}

void MapCell::OnPointerExit(const PointerEvent&) {
    if (mIsPlacable) DelLeaveCell(this);
}

void MapCell::OnPointerClick(const PointerEvent&) {
    // A press held for TAP_SECONDS or longer counts as a drag, not a tap.
    if (Time::Unscaled() - mPressStartTime < TAP_SECONDS && !UIUtils::IsTouchUI()) ClickCell();
}

}  // namespace threefold
