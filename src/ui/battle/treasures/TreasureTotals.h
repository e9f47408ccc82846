#pragma once

#include <map>
#include <span>

#include "data/tables/AttrName.h"
#include "engine/core/Ref.h"

namespace threefold {

class UnitBaseAttr;

// What treasures add to one attribute. A negative part is not shown.
struct TreasureBonus {
    int Value = 0, Ratio = 0;

    // A row has room for one figure: the percentage, unless the bonus is only flat.
    bool ShowsRatio() const { return Ratio > 0 || (Ratio == 0 && Value <= 0); }
    // Shows `figure` in the place of the bonus's own.
    void Show(UnitBaseAttr& row, AttrName attr, int figure) const;
    int Figure() const { return ShowsRatio() ? Ratio : Value; }
};

// The sum of all the treasures that the player owns, slotted or not.
class TreasureTotals {
public:
    TreasureTotals();

    int Rate() const { return mRate; }
    void Show(std::span<const Ref<UnitBaseAttr>> rows) const;

private:
    int mRate = 0;
    std::map<AttrName, TreasureBonus> mTotalAttrDic;
};

}  // namespace threefold
