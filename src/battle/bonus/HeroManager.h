#pragma once

#include <map>
#include <memory>

#include "data/tables/GameEnums.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class BattleUnit;
class HeroSkillBase;
class Object;
struct DataHero;

// Brings the chosen hero into a battle: its attribute bonus and its one skill.
class HeroManager : public NormalSingleton<HeroManager> {
public:
    HeroManager();
    ~HeroManager();

    void ApplyHeroAdditionToUnit(BattleUnit* unit) const;
    // These two act only for the hero that takes part in the run. The extra is the caster, for the hero that needs one.
    void ReleaseHeroSkill(HeroType type, Object* extraParam = nullptr);
    int GetHeroSkillVal(HeroType type);

private:
    static const DataHero* RowIfInBattle(HeroType type);
    HeroSkillBase* GetHeroSkillLogic(HeroType type);

    std::map<HeroType, std::unique_ptr<HeroSkillBase>> mHeroSkillDic;
};

}  // namespace threefold
