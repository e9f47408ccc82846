#pragma once

#include "framework/widgets/PageView.h"
#include "ui/battle/hand/UnitCard.h"

namespace threefold {

// A fixed list of units as cards in pages. Unlike the hand, it leaves the dragging to whoever listens.
class UnitPage : public PageView<UnitCard> {
    COMPONENT(UnitPage, PageViewBase)

public:
    Delegate<void(UnitCard*)> DelPickUpCard;
    Delegate<void(UnitCard*)> DelPutDownCard;

    void LoadData(std::vector<Ref<BattleUnit>> units, Canvas* parentCanvas);
    int Count() const override { return static_cast<int>(mUnits.size()); }

private:
    void ConfigCell(UnitCard& card, int index) override;

    std::vector<Ref<BattleUnit>> mUnits;
    Ref<Canvas> mParentCanvas;
};

}  // namespace threefold
