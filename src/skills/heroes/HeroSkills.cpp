#include <algorithm>

#include "battle/RandomDraw.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "engine/core/Registry.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "skills/effects/EffectSender.h"
#include "skills/heroes/HeroSkillBase.h"

namespace threefold {
namespace {

int ValueAt(const DataHero& data, int level) {
    if (data.SkillVal.empty()) return 0;
    return data.SkillVal[std::clamp(level, 1, static_cast<int>(data.SkillVal.size())) - 1];
}

// The effects are written for level 1, and grow by whole multiples of its value.
int LevelPercent(const DataHero& data, int level) {
    const int first = ValueAt(data, 1);
    return first == 0 ? 0 : ValueAt(data, level) / first * 100;
}

// By camp, not by half of the board: units cross the middle.
std::vector<BattleUnit*> UnitsOnGrid(BattleCamp camp) {
    std::vector<BattleUnit*> units = BattleField::Instance().Map()->GetAllUnits();
    std::erase_if(units, [camp](const BattleUnit* unit) { return unit->Camp != camp; });
    return units;
}

void SendEffects(const DataHero& data, BattleUnit& unit, int inputPercent) {
    EffectSender::Instance().SendDirectlyToUnit(data.EffectIDs, nullptr, unit, inputPercent);
}

// Rewards the unit that has just cast a skill.
class HeroSkill400001 : public HeroSkillBase {
    void ReleaseHeroSkill(const DataHero& data, int level, Object* extra) override {
        if (auto* caster = dynamic_cast<BattleUnit*>(extra)) SendEffects(data, *caster, LevelPercent(data, level));
    }
};
REGISTER_CLASS(HeroSkillBase, HeroSkill400001)

// Rallies the army when one of it has fallen.
class HeroSkill400002 : public HeroSkillBase {
    void ReleaseHeroSkill(const DataHero& data, int level, Object*) override {
        for (BattleUnit* unit : UnitsOnGrid(BattleCamp::Player)) SendEffects(data, *unit, LevelPercent(data, level));
    }
};
REGISTER_CLASS(HeroSkillBase, HeroSkill400002)

// Gives a piece of equipment at a shop; the value is the chance of the finer quality.
class HeroSkill400003 : public HeroSkillBase {
    void ReleaseHeroSkill(const DataHero& data, int level, Object*) override {
        const auto chance = static_cast<float>(ValueAt(data, level));
        UIUtils::GetRandomEquipment(CommonUtils::RandomPick<int>({{2, 100 - chance}, {3, chance}}), nullptr);
    }
};
REGISTER_CLASS(HeroSkillBase, HeroSkill400003)

// The value is the chance that a merge spares one copy.
class HeroSkill400004 : public HeroSkillBase {};
REGISTER_CLASS(HeroSkillBase, HeroSkill400004)

// The value is the chance that a summoning skill asks for twice its targets.
class HeroSkill400005 : public HeroSkillBase {};
REGISTER_CLASS(HeroSkillBase, HeroSkill400005)

// Strikes as many random opponents as its value when the battle starts.
class HeroSkill400006 : public HeroSkillBase {
    void ReleaseHeroSkill(const DataHero& data, int level, Object*) override {
        for (BattleUnit* unit : RandomDraw(UnitsOnGrid(BattleCamp::Opponent), ValueAt(data, level))) {
            SendEffects(data, *unit, 100);
        }
    }
};
REGISTER_CLASS(HeroSkillBase, HeroSkill400006)

}  // namespace

std::unique_ptr<HeroSkillBase> HeroSkillBase::Create(int heroID) {
    return Registry<HeroSkillBase>::Create("HeroSkill" + std::to_string(heroID));
}

int HeroSkillBase::GetHeroSkillVal(const DataHero& data, int level) const {
    return ValueAt(data, level);
}

}  // namespace threefold
