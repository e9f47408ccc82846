#pragma once

#include <memory>

namespace threefold {

class Object;
struct DataHero;

// The skill of one hero. Some act when released; the others only give a value that a rule reads.
class HeroSkillBase {
public:
    // Null for a hero without a skill.
    static std::unique_ptr<HeroSkillBase> Create(int heroID);
    virtual ~HeroSkillBase() = default;

    virtual void ReleaseHeroSkill(const DataHero& /*data*/, int /*level*/, Object* /*extra*/) {}
    virtual int GetHeroSkillVal(const DataHero& data, int level) const;
};

}  // namespace threefold
