/*
 * Adds the chosen hero's bonus to a unit and runs the hero's skill through a logic object made on
 * first use. Both skill calls first pass RowIfInBattle, which gives no row for other heroes, and
 * only then fetch the logic, so a hero that is not in the run neither acts nor has an object made.
 */
#include "battle/bonus/HeroManager.h"

#include "battle/bonus/AttrBonus.h"
#include "battle/run/BattleData.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "skills/heroes/HeroSkillBase.h"

namespace threefold {

// Defined here because destroying the map's unique_ptrs needs the full HeroSkillBase, which the
// header only declares.
HeroManager::HeroManager() = default;
HeroManager::~HeroManager() = default;

void HeroManager::ApplyHeroAdditionToUnit(BattleUnit* unit) const {
    constexpr int EVERY_RACE = 0;
    const DataHero* hero = TableHero::Instance().GetData(PlayerData::Instance().HeroInBattle());
    if (!hero || (hero->Race != EVERY_RACE && hero->Race != unit->DataCard()->Race)) return;

    const int levelsGained = PlayerData::Instance().CurHeroLevel() - 1;
    ForEachAttrBonus(*hero, [&](const AttrBonus& bonus) {
        const int growth = levelsGained * EntryOrZero(hero->AttrGrowth, bonus.Index);
        // Growth counts from level 2: a value of 20 with growth 5 gives 20 + 3 * 5 = 35 at level
        // 4. A zero entry gets no growth either.
        if (bonus.Value != 0) unit->UnitAttr().ChangeBaseAttr(bonus.Name, bonus.Value + growth);
        if (bonus.Ratio != 0) unit->UnitAttr().ChangeRatioAttr(bonus.Name, bonus.Ratio + growth);
    });
}

void HeroManager::ReleaseHeroSkill(HeroType type, Object* extraParam) {
    const DataHero* hero = RowIfInBattle(type);
    if (HeroSkillBase* logic = hero ? GetHeroSkillLogic(type) : nullptr) {
        logic->ReleaseHeroSkill(*hero, PlayerData::Instance().CurHeroLevel(), extraParam);
    }
}

int HeroManager::GetHeroSkillVal(HeroType type) {
    const DataHero* hero = RowIfInBattle(type);
    HeroSkillBase* logic = hero ? GetHeroSkillLogic(type) : nullptr;
    return logic ? logic->GetHeroSkillVal(*hero, PlayerData::Instance().CurHeroLevel()) : 0;
}

const DataHero* HeroManager::RowIfInBattle(HeroType type) {
    const int heroID = static_cast<int>(type);
    if (!BattleData::Instance().PlayerAdditionOn || heroID != PlayerData::Instance().HeroInBattle()) return nullptr;
    return TableHero::Instance().GetData(heroID);
}

HeroSkillBase* HeroManager::GetHeroSkillLogic(HeroType type) {
    // try_emplace first stores a null pointer; whatever Create returns is then kept, so it is
    // asked once per type.
    const auto [entry, isNew] = mHeroSkillDic.try_emplace(type);
    if (isNew) entry->second = HeroSkillBase::Create(static_cast<int>(type));
    return entry->second.get();
}

}  // namespace threefold
