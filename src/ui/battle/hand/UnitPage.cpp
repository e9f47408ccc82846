/*
 * Fills pages with cards for a fixed list of units and passes each card's pick-up and put-down on
 * to the page's own delegates.
 */
#include "ui/battle/hand/UnitPage.h"

#include "battle/unit/BattleUnit.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(UnitPage)

void UnitPage::LoadData(std::vector<Ref<BattleUnit>> units, Canvas* parentCanvas) {
    mUnits = std::move(units);
    mParentCanvas = parentCanvas;
    // Comes last, because ConfigCell reads the units and the canvas stored above.
    PageView::LoadData();
}

void UnitPage::ConfigCell(UnitCard& card, int index) {
    card.DelPickUp = {this, [this](UnitCard* held) { DelPickUpCard(held); }};
    card.DelPutDown = {this, [this](UnitCard* held) { DelPutDownCard(held); }};
    // Must precede LocateUnit, which reads this canvas.
    card.Init(mParentCanvas);
    card.LocateUnit(mUnits[index]);
}

}  // namespace threefold
