#pragma once

#include <vector>

#include "data/tables/AttrName.h"
#include "framework/widgets/ListView.h"

namespace threefold {

class BattleUnit;
class Text;
struct AttrBonus;

// One of the five main attributes as an icon and what is added to it.
class UnitBaseAttr : public Component {
    COMPONENT(UnitBaseAttr, Component, mCtnAttrIcons, mTxtAttrVal)

public:
    // A ratio of 0 or more wins over the value; pass -1 for the part that is not to be shown.
    void SetAttr(AttrName attr, int value, int ratio);
    // -1 for an attribute without an icon.
    static int GetAttrIndex(AttrName attr);

private:
    Ref<Node> mCtnAttrIcons;
    Ref<Text> mTxtAttrVal;
};

// An attribute's name and a number, green or red by its sign.
class AttrCell : public ListCell {
    COMPONENT(AttrCell, Component, mTxtAttrName, mTxtAttrVal)

public:
    // A bonus: the value, or else the ratio. With both 0 the number stays as it was.
    void SetAttr(AttrName attr, int value, int ratio);
    // A unit's own value. The cell hides itself for 0.
    void SetFinalAttr(AttrName attr, int value);
    // A bonus that is a value (type 1) or a ratio (type 2).
    void SetAttrByType(AttrName attr, int type, int number);
    // A table row's bonus, raised by `growth`. Its ratio wins over its value.
    void SetBonus(const AttrBonus& bonus, int growth = 0);

private:
    void SetName(AttrName attr);

    Ref<Text> mTxtAttrName, mTxtAttrVal;
};

// Every stored attribute that a unit has.
class AttrList : public ListView<AttrCell> {
    COMPONENT(AttrList, IListView)

public:
    // The others are derived, like the current health.
    static bool IsListed(AttrName attr) { return static_cast<int>(attr) < 1000; }

    void LoadUnitAttr(BattleUnit* unit);
    int Count() const override { return static_cast<int>(mShowAttrs.size()); }

protected:
    void BeforeLoad() override;
    void ConfigCell(AttrCell& cell) override;

private:
    Ref<BattleUnit> mUnit;
    std::vector<AttrName> mShowAttrs;
};

}  // namespace threefold
