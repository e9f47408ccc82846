// The player's placement by touch: dragging units between the cells and the hand, and equipment onto units.

#include "battle/field/MapGrids.h"
#include "battle/run/BattleData.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/UnitTables.h"
#include "engine/input/Input.h"
#include "framework/flow/GuideManager.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/AudioManager.h"
#include "ui/battle/hand/EquipmentOpList.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

// A drag starts from a cell or from a card in the hand, and the grid keeps two cells for it: the
// one a unit was lifted from and the one now under the finger. OnReachCell and OnLeaveCell keep
// the second current, and the put-down handlers read it to choose between a move, a swap and a
// return. A drag from the hand leaves mCurPickingCell null, so HeldUnit then asks the hand's list.
// A drop that is carried out ends in FinishDrop, which forgets both cells.
void Vibrate() {
    AudioManager::Instance().Vibrate(VibrateType::Medium, 1);
}

void PlayPutSound(const BattleUnit& unit) {
    AudioManager::Instance().PlaySound(unit.DataCard()->UnitPutSE, 1);
}

int RangeOf(const BattleUnit& unit) {
    return unit.UnitAttr()[AttrName::AtkRange];
}

}  // namespace

void MapGrids::InitMap() {
    mPlayerCount = 0;
    UIPanelBattle* screen = BQUtils::GetPanel<UIPanelBattle>();
    // Without the screen both lists stay as they were, null at first, which is why the cell
    // handlers test them before use.
    if (!screen) return;
    mUnitOL = screen->UnitOL();
    mUnitOL->DelPickUpCard = {this, &MapGrids::OnPickUpCard};
    mUnitOL->DelPutDownCard = {this, &MapGrids::OnPutDownCard};
    mEquipmentOL = screen->EquipmentOL();
}

void MapGrids::Update() {
    // A second finger ends a drag from a cell. OnReachCell and OnLeaveCell ignore touches while
    // two fingers are down, so the unit drops on the last cell that one finger reached.
    if (mCurPickingCell && Input::TouchCount() > 1) OnPutDownCell(mCurPickingCell);
}

void MapGrids::OnApplicationFocus(bool) {
    // Runs on gaining focus as well as on losing it; with no unit lifted from a cell,
    // OnPutDownCell returns at once.
    OnPutDownCell(mCurPickingCell);
}

bool MapGrids::AcceptsTouch() const {
    return mEnableOp && Input::TouchCount() <= 1;
}

BattleUnit* MapGrids::HeldUnit() const {
    if (mCurPickingCell) return mCurPickingCell->MyUnit();
    return mUnitOL ? mUnitOL->CurHoldingUnit() : nullptr;
}

bool MapGrids::IsHoldingEquipment() const {
    return mEquipmentOL && mEquipmentOL->CurHoldingIcon();
}

void MapGrids::OnPickUpCell(MapCell* cell) {
    if (!AcceptsTouch()) return;
    // The cell must hold a unit, which is used here without a test.
    BattleUnit* unit = cell->MyUnit();
    unit->Lift();
    mCurPickingCell = cell;
    if (mUnitOL) mUnitOL->OnPickUpUnit(unit);
    DisplayNormalFloor();
    DisplayAtkArea(cell->Coord, RangeOf(*unit));
    Vibrate();
}

void MapGrids::OnReachCell(MapCell* cell) {
    if (!AcceptsTouch()) return;
    mCurTouchingCell = cell;
    if (const BattleUnit* held = HeldUnit()) DisplayAtkArea(cell->Coord, RangeOf(*held));
    if (IsHoldingEquipment()) {
        // Equipment over an empty cell has no unit to go to, so the vibration is skipped too.
        if (!cell->IsTaken()) return;
        cell->MyUnit()->ShowTouched(true);
        mEquipmentOL->SetTouchingUnit(cell->MyUnit());
    }
    Vibrate();
}

void MapGrids::OnLeaveCell(MapCell* cell) {
    if (!AcceptsTouch()) return;
    mCurTouchingCell = nullptr;
    if (const BattleUnit* held = HeldUnit()) DisplayAtkArea(cell->Coord, RangeOf(*held), true);
    if (IsHoldingEquipment()) {
        if (cell->IsTaken()) cell->MyUnit()->ShowTouched(false);
        mEquipmentOL->SetTouchingUnit(nullptr);
    }
}

// The argument is ignored: the unit dropped is the one on mCurPickingCell, whichever caller ends
// the drag.
void MapGrids::OnPutDownCell(MapCell*) {
    // A release also comes after a press that was ignored, and after a second finger has ended the drag.
    if (!mEnableOp || !mCurPickingCell) return;
    MapCell* origin = mCurPickingCell;
    BattleUnit* unit = origin->MyUnit();
    unit->Lower();

    if (MapCell* target = mCurTouchingCell) {
        if (target != origin) PlayPutSound(*unit);
        // Read before anything moves. Dropped on its own cell, the unit is its own displaced one
        // and is just located there again, without the sound.
        BattleUnit* displaced = target->MyUnit();
        origin->ClearUnit();
        target->LocateUnit(unit);
        if (displaced) origin->LocateUnit(displaced);
        Vibrate();
    } else if (mUnitOL && UIUtils::CheckIsInRecycleArea(Input::Position(), mUnitOL->RecycleRect())) {
        mUnitOL->AddUnitCard(unit);
        origin->ClearUnit();
        // Only this branch changes the count; a move or a swap keeps as many units on the board.
        SetPlayerCount(mPlayerCount - 1);
    } else {
        origin->LocateUnit(unit);
    }
    if (mUnitOL) mUnitOL->OnPutDownUnit(unit);
    FinishDrop();
}

void MapGrids::OnPickUpCard(UnitCard* card) {
    if (!mEnableOp) return;
    card->MyUnit()->Lift();
    DisplayNormalFloor();
    Vibrate();
}

void MapGrids::OnPutDownCard(UnitCard* card) {
    if (!mEnableOp) return;
    BattleUnit* unit = card->MyUnit();
    unit->Lower();

    if (MapCell* target = mCurTouchingCell) {
        PlayPutSound(*unit);
        // A swap with the hand leaves the count as it was, so the limit is not tested and the card
        // lives on with the displaced unit.
        if (BattleUnit* displaced = target->MyUnit()) {
            target->LocateUnit(unit);
            card->LocateUnit(displaced);
            UIUtils::HideHints(BattleHint::PLACE_MERGED_UNIT);
        } else {
            PlaceCardOnFreeCell(card, target);
            GuideManager::Instance().FinishCurrentStep();
        }
        Vibrate();
    } else {
        card->LocateUnit(unit);
    }
    FinishDrop();
}

void MapGrids::PlaceCardOnFreeCell(UnitCard* card, MapCell* cell) {
    // With a limit of 4 and 4 units placed, a fifth goes back to its card and the cell stays free.
    if (mPlayerCount >= mPlayerLimit) {
        card->LocateUnit(card->MyUnit());
        UIUtils::ShowLangTips("Game_SpaceFull");
        return;
    }
    cell->LocateUnit(card->MyUnit());
    card->ClearUnit();
    mUnitOL->DestroyCard(card);
    SetPlayerCount(mPlayerCount + 1);
    UIUtils::HideHints(BattleHint::FREE_SPACE);
    UIUtils::HideHints(BattleHint::PLACE_MERGED_UNIT);
    BattleData::Instance().SetHasNewPopulation(false);
    BQUtils::GetPanel<UIPanelBattle>()->RefreshPopulationRD();
}

void MapGrids::FinishDrop() {
    mCurPickingCell = nullptr;
    mCurTouchingCell = nullptr;
    HideAllFloor();
    // Listeners are also called when the unit went back to where it came from.
    AtEndOfFrame([this] { DelFormationChanged(); });
}

}  // namespace threefold
