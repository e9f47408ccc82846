/*
 * Adds up the rate and attribute bonuses of the treasures in the player's records, scaled by
 * copies and stars, and lays the sums out on attribute rows. The constructor does all the summing,
 * so an object is a snapshot and a change in the records needs a new one.
 */
#include "ui/battle/treasures/TreasureTotals.h"

#include "battle/bonus/AttrBonus.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "ui/battle/cells/AttrCells.h"

namespace threefold {

void TreasureBonus::Show(UnitBaseAttr& row, AttrName attr, int figure) const {
    // The part that is not meant to show goes in as -1: a bonus of Value 50 and Ratio 0 becomes
    // SetAttr(attr, 50, -1).
    ShowsRatio() ? row.SetAttr(attr, -1, figure) : row.SetAttr(attr, figure, -1);
}

TreasureTotals::TreasureTotals() {
    using enum AttrName;
    // These five get an entry even at zero; other attributes appear once a treasure grants them.
    for (const AttrName attr : {MaxHP, PhysicalAttack, MagicalAttack, PhysicalDefense, MagicalDefense})
        mTotalAttrDic[attr] = {};

    const float starAddition = BQGame::GetSettings<GameSettings>().TreasureStarAddition;
    for (const auto& [treasureID, info] : PlayerData::Instance().TreasureInfoDic()) {
        const DataTreasure* treasure = TableTreasure::Instance().GetData(treasureID);
        if (!treasure) continue;
        const auto total = [&, count = info.Count, star = info.Star](int perCopy) {
            return TreasureScaled(perCopy, count, star, starAddition);
        };
        mRate += total(treasure->Rate);
        ForEachAttrBonus(*treasure, [&](const AttrBonus& bonus) {
            mTotalAttrDic[bonus.Name].Value += total(bonus.Value);
            mTotalAttrDic[bonus.Name].Ratio += total(bonus.Ratio);
        });
    }
}

void TreasureTotals::Show(std::span<const Ref<UnitBaseAttr>> rows) const {
    // Rows follow the map's key order. Rows left over are hidden, and attributes beyond the last
    // row are dropped.
    auto entry = mTotalAttrDic.begin();
    for (const auto& row : rows) {
        row->GetNode()->SetActive(entry != mTotalAttrDic.end());
        if (entry == mTotalAttrDic.end()) continue;
        const auto& [attr, bonus] = *entry++;
        bonus.Show(*row, attr, bonus.Figure());
    }
}

}  // namespace threefold
