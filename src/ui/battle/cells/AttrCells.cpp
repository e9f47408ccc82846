/*
 * Shows attributes as coloured numbers, either a bonus or a unit's own value. The numbers of both
 * kinds of cell are written by ShowNumber, which adds the signs and picks the colour. For a whole
 * unit, LoadUnitAttr stores the unit before it loads the list, because ConfigCell reads the values
 * from it.
 */
#include "ui/battle/cells/AttrCells.h"

#include <algorithm>
#include <array>

#include "battle/bonus/AttrBonus.h"
#include "battle/unit/BattleUnit.h"
#include "data/Const.h"
#include "engine/canvas/Text.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

namespace {

constexpr Color GAIN{0, 1, 0, 1};
constexpr Color LOSS{1, 0, 0, 1};
constexpr int VALUE_BONUS = 1;
constexpr int RATIO_BONUS = 2;

bool IsPercentage(AttrName attr) {
    // Rests on the order of the enum: this attribute and all with a higher number are percentages.
    return attr >= AttrName::PhysicalDfsPenetration;
}

void ShowNumber(Text& text, int number, bool withPlus, bool isPercentage) {
    // A minus sign comes with the number itself, so 5 can read "+5%" and -5 reads "-5%".
    text.SetText(Format("{0}{1}{2}", withPlus ? "+" : "", number, isPercentage ? "%" : ""));
    text.SetColor(number >= 0 ? GAIN : LOSS);
}

}  // namespace

REGISTER_COMPONENT(UnitBaseAttr)
REGISTER_COMPONENT(AttrCell)
REGISTER_COMPONENT(AttrList)

void UnitBaseAttr::SetAttr(AttrName attr, int value, int ratio) {
    ShowOnlyChild(mCtnAttrIcons, GetAttrIndex(attr));
    if (value >= 0) ShowNumber(*mTxtAttrVal, value, true, IsPercentage(attr));
    if (ratio >= 0) ShowNumber(*mTxtAttrVal, ratio, true, true);
}

int UnitBaseAttr::GetAttrIndex(AttrName attr) {
    using enum AttrName;
    static constexpr std::array ICONS{MaxHP, PhysicalAttack, MagicalAttack, PhysicalDefense, MagicalDefense};
    const auto found = std::ranges::find(ICONS, attr);
    // The position in ICONS picks the child to show, so both must have the same order.
    // MagicalAttack gives 2.
    return found == ICONS.end() ? -1 : static_cast<int>(found - ICONS.begin());
}

void AttrCell::SetName(AttrName attr) {
    LanguageExtension::SetText(mTxtAttrName, Const::Name::GetAttrName(attr));
}

void AttrCell::SetAttr(AttrName attr, int value, int ratio) {
    SetName(attr);
    if (value != 0) {
        SetAttrByType(attr, VALUE_BONUS, value);
    } else if (ratio != 0) {
        SetAttrByType(attr, RATIO_BONUS, ratio);
    }
}

void AttrCell::SetFinalAttr(AttrName attr, int value) {
    SetName(attr);
    // Switches the cell on as well as off, since one hidden for 0 may later be given another
    // number.
    GetNode()->SetActive(value != 0);
    ShowNumber(*mTxtAttrVal, value, false, IsPercentage(attr));
}

void AttrCell::SetAttrByType(AttrName attr, int type, int number) {
    SetName(attr);
    if (type != VALUE_BONUS && type != RATIO_BONUS) return;
    ShowNumber(*mTxtAttrVal, number, number > 0, type == RATIO_BONUS || IsPercentage(attr));
}

void AttrCell::SetBonus(const AttrBonus& bonus, int growth) {
    // Growth is added only to a part that is not 0. A value of 10 with no ratio and a growth of 5
    // shows 15.
    if (bonus.Value != 0) SetAttr(bonus.Name, bonus.Value + growth, 0);
    if (bonus.Ratio != 0) SetAttr(bonus.Name, 0, bonus.Ratio + growth);
}

void AttrList::LoadUnitAttr(BattleUnit* unit) {
    mUnit = unit;
    LoadData();
}

void AttrList::BeforeLoad() {
    // The choice depends on the enum and not on the unit, so it is made once and kept for later
    // loads.
    if (!mShowAttrs.empty()) return;
    for (const auto& attr : ENUMERATORS<AttrName>) {
        if (IsListed(attr.Value)) mShowAttrs.push_back(attr.Value);
    }
    std::ranges::sort(mShowAttrs);
}

void AttrList::ConfigCell(AttrCell& cell) {
    const AttrName attr = mShowAttrs[cell.Index()];
    cell.SetFinalAttr(attr, mUnit->UnitAttr()[attr]);
}

}  // namespace threefold
