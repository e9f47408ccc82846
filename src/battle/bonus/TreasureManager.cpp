#include "battle/bonus/TreasureManager.h"

#include "battle/GameUtils.h"
#include "battle/bonus/AttrBonus.h"
#include "battle/unit/BattleUnit.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/core/OrderedMap.h"
#include "framework/kernel/BQGame.h"
#include "skills/core/SkillManager.h"

namespace threefold {

void TreasureManager::ApplyTreasureAdditionToUnit(BattleUnit* unit) const {
    PlayerData& player = PlayerData::Instance();
    BattleUnitAttr& attr = unit->UnitAttr();
    const float starAddition = BQGame::GetSettings<GameSettings>().TreasureStarAddition;

    // The percentages are summed first, so that they do not multiply each other.
    OrderedMap<AttrName, int> percents;
    for (const auto& [treasureID, info] : player.TreasureInfoDic()) {
        const DataTreasure* row = TableTreasure::Instance().GetData(treasureID);
        if (!row) continue;
        const auto scaled = [&, count = info.Count, star = info.Star](int perCopy) {
            return TreasureScaled(perCopy, count, star, starAddition);
        };
        ForEachAttrBonus(*row, [&](const AttrBonus& bonus) {
            if (bonus.Value != 0) attr.ChangeBaseAttr(bonus.Name, scaled(bonus.Value));
            if (bonus.Ratio != 0) percents[bonus.Name] += scaled(bonus.Ratio);
        });
    }
    for (const auto& [name, percent] : percents) {
        attr.ChangeBaseAttr(name, GameUtils::PercentOf(percent, attr.GetBaseAttr(name)));
    }

    // Asked first: a slot may hold an id that the server sent and the tables do not know, and reading its record
    // would create one.
    for (const int treasureID : player.TreasureSlotIDs()) {
        if (treasureID > 0 && TableTreasure::Instance().GetData(treasureID)) {
            AddTreasureSkill(unit, treasureID, player.GetTreasureInfo(treasureID)->Star);
        }
    }
}

void TreasureManager::AddTreasureSkill(BattleUnit* unit, int treasureID, int star) {
    // A level lists 0 for no treasure.
    const DataTreasure* row = treasureID > 0 ? TableTreasure::Instance().GetData(treasureID) : nullptr;
    if (row && star >= 0 && star < std::ssize(row->SkillIDs)) unit->UnitSkillMgr().AddSkill(row->SkillIDs[star]);
}

}  // namespace threefold
