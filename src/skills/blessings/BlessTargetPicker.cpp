#include "skills/blessings/BlessTargetPicker.h"

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/PlayerArmyManager.h"
#include "data/tables/SkillTables.h"
#include "ui/battle/hand/UnitCard.h"

namespace threefold {

std::vector<BattleUnit*> BlessTargetPicker::Pick(int pickerID) {
    const DataSkillTargetPicker* data = TableSkillTargetPicker::Instance().GetData(pickerID);
    if (!data) return {};
    auto side = static_cast<BattleCamp>(data->PickCamp);
    if (side != BattleCamp::Player && side != BattleCamp::Opponent) side = BattleCamp::None;

    std::vector<BattleUnit*> units;
    for (const MapCell* cell : BattleField::Instance().Map()->GetTakenCells(side)) units.push_back(cell->MyUnit());
    if (side != BattleCamp::Opponent) {
        for (const UnitCard* card : PlayerArmyManager::Instance().HandCards()) {
            if (card->MyUnit()) units.push_back(card->MyUnit());
        }
    }
    return mFilters.Apply(data->FilterList, std::move(units), {});
}

}  // namespace threefold
